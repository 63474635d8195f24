// Small profile helpers over the application's profile operations: one
// family names a section and an entry, the other works in the section
// "Settings" (the entry is the key). Numbers are read as C's atoi and atof
// read them, whatever the locale.
#pragma once

#include <cstdint>
#include <string>

// The section of the second family.
extern const char* const kSettingsSection;

void WriteAppProfileString(const char* section, const char* entry, const char* text);
// n as "%d".
void WriteAppProfileInt(const char* section, const char* entry, int n);
// x as single precision, written as its plain number text.
void WriteAppProfileFloat(const char* section, const char* entry, double x);
// The text; empty when section or entry is null.
std::string GetAppProfileCString(const char* section, const char* entry, const char* defaultText);
// At most size - 2 characters of the text, terminated; an empty buffer when
// section or entry is null.
void GetAppProfileString(char* buffer, const char* section, const char* entry,
                         const char* defaultText, int size);
// atoi of the text, stored in out when given, returned.
int GetAppProfileIntValue(int* out, const char* section, const char* entry,
                          const char* defaultText);
// The default is n as "%d"; atoi of the text.
int GetAppProfileIntDefault(const char* section, const char* entry, int n);
// atoi of the text; with out, its low 16 bits are stored and returned,
// without, the whole number is returned.
int GetAppProfileShortValue(std::int16_t* out, const char* section, const char* entry,
                            const char* defaultText);
// atof of the text as single precision, stored in out when given; the
// result is always 0.
float GetAppProfileFloat(float* out, const char* section, const char* entry,
                         const char* defaultText);

void RegistryWriteString(const char* key, const char* text);
// Traces "writing key '<key>'" under the profile trace tag first.
void RegistryWriteStringTraced(const char* key, const char* text);
void RegistryWriteInt(const char* key, int n);
void RegistryWriteFloat(const char* key, double x);
std::string RegistryReadString(const char* key, const char* defaultText);
void RegistryGetString(std::string& out, const char* key, const char* defaultText);
// At most size - 2 characters, terminated.
void RegistryGetStringBuf(char* buffer, const char* key, const char* defaultText, int size);
int RegistryGetIntValue(int* out, const char* key, const char* defaultText);
int RegistryGetLongValue(std::int32_t* out, const char* key, const char* defaultText);
// With out, the low 16 bits are stored and returned; without, the whole
// number is returned.
int RegistryGetShortValue(std::int16_t* out, const char* key, const char* defaultText);
int RegistryGetInt(const char* key, int n);
// atoi of the text read with an empty default is not 0.
bool RegistryGetBool(const char* key);
// atof as single precision, stored in out when given; the result is 0.
float RegistryGetFloat(float* out, const char* key, const char* defaultText);
// atof as single precision, then double, stored in out when given; the
// result is 0.
double RegistryGetDouble(double* out, const char* key, const char* defaultText);
