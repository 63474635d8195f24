// Whether the text of a graphic is being edited by the running text tool,
// as the dynamic effects ask before they regenerate: a test that the text
// tool installs; until then no text is being edited.
#pragma once

class CBaseGraphic;

using TextEditTest = bool (*)(const CBaseGraphic* graphic);

// The installed test's answer for the graphic; false without one.
bool IsGraphicTextBeingEdited(const CBaseGraphic* graphic);
// Installs the test (null: none); answers the one installed before.
TextEditTest SetTextEditTest(TextEditTest test);
