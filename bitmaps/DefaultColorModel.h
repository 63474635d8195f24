// The default colour model, the setting "Globals.DefaultColorModel".
#pragma once

// The setting's value (default 1). Taken as a model code, it is the model
// given to a colour value that has none.
int DefaultColorModel();
