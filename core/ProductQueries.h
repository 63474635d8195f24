// What the program asks about the product it presents: this program is the
// LED layout product of the family.
#pragma once

#include <string>

bool IsLEDProgram();          // true
bool HasExtendedFeatures();   // true
bool HasFullLEDFeatures();    // IsLEDProgram and HasExtendedFeatures
bool HasGridModesBuiltIn();   // false

// True when the lower-cased file name of the running program contains
// "neon"; worked out on the first call and kept for the whole run.
bool IsNeonProgram();
// For tests: the program file name IsNeonProgram reads (null: the running
// program's), and forgetting its kept answer.
void SetProgramFileNameForTest(const char* programFileName);
void ForgetNeonProgramAnswerForTest();

// The resource id of the document template, main menu and accelerators.
int GetMainResourceId();  // 51

// The title of the main window: string 7629 and " 7.1" (string 7438 in the
// neon product).
std::string GetMainWindowTitle();
// The neon text in the neon product, else the LED text when IsLEDProgram
// (always, in this program), else the sign text.
const char* PickProductText(const char* neonText, const char* signText, const char* ledText,
                            const char* otherText);
