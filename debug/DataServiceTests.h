// The developers' runs of the data services: the LED statistics database
// over the layout, the cabinet population table, the LED database web
// service's diagnostic page and the encryption of the edition's data files
// between its server folders. User-interface thread.
#pragma once

#include <string>
#include <vector>

class CLayoutEditor;

// Every graphic of the layout into a fresh statistics database and its
// totals, groupings, part numbers and summaries appended, after a banner,
// to "sql-stats-query.log". False, after "Could not open ledquery.db
// file", when the database does not open.
bool RunStatsQuery(CLayoutEditor& editor);
// Every graphic of the layout into a fresh statistics database, then
// "Done.".
void FillStatsDatabase(CLayoutEditor& editor);
// The data folder's "cabinet_pop_spreadsheet.csv" loaded (its rows logged
// to "pop-test-data-file.log"). Answers the rows.
int LoadCabinetPopTable();
// The web service's diagnostic page, asked for with the service's user and
// access word; the answer's lines.
std::vector<std::string> RequestWebDiagnosticPage();
// The edition's stage, release and test folders.
std::string EditionStageFolder();
std::string EditionReleaseFolder();
std::string EditionTestFolder();
// The stage folder's plain files encrypted into the release folder, then
// "Files encrypted from %s to %s". Answers the files written.
int EncryptStageFiles();
// The release folder's files decrypted into the test folder, never over a
// file there. Answers the files written.
int DecryptReleaseFiles();
