// The program-wide flag of a running batch conversion of clip-art files:
// while it is set, output drivers open no progress window of their own.
// Off unless the batch converter sets it for its run. User-interface thread
// only.
#pragma once

bool IsBatchConversionRunning();
