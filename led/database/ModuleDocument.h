// The module document: the XML file of one supplier's modules (one per
// brand in the data folder's "LED/Modules", also the body of a module
// download). Root element "modules" with one element per module, each
// module a set of attributes (CLEDModule::ReadXML, CLEDModule::WriteXML).
// Readers take every child element of "modules", whatever its name; the
// writer names them "module".
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"

// The rows of a module document's text, in document order, appended to
// rows. "Mult" is read only with readMult (layouts read it, the module
// database does not). A text that is no XML document, or one without a
// "modules" element, adds no row and answers false with a message for the
// user in error.
bool ReadModuleDocument(const std::string& text, std::vector<CLEDModule>& rows, std::string& error,
                        bool readMult = false);
// The same for a file; a file that cannot be read answers false with its
// message.
bool ReadModuleDocumentFile(const std::string& path, std::vector<CLEDModule>& rows,
                            std::string& error, bool readMult = false);

// The document of the rows: the XML declaration (version 1.0, UTF-8), then
// "modules" with one "module" element per row.
std::string WriteModuleDocument(const std::vector<CLEDModule>& rows);
// Writes the document as the whole file, through a temporary file, so that
// a failed write leaves the old file as it was. False when it cannot be
// written.
// Only the tests call it; defined in tests/support/probes.
bool SaveModuleDocument(const std::string& path, const std::vector<CLEDModule>& rows);
