// The program-wide caption of message boxes and system-error boxes.
#pragma once

// Copies at most 99 characters of the caption; null clears it.
void SetProductCaption(const char* caption);

// The caption set last; empty until set at start.
const char* GetProductCaption();
