// CSwitchesListBox: the list of on/off switches of the program-switches
// dialog, a check-list box (one row with its box per switch) with nothing
// of its own beyond its class. The object belongs to the dialog that
// takes over its list. User-interface thread only.
#pragma once

#include "platform/dialogs/CheckListBox.h"

class CSwitchesListBox : public CCheckListBox {};
