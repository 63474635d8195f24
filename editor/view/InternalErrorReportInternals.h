#pragma once
// The state of InternalErrorReport.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace internal_error_report_internals {

extern int g_reports;

}  // namespace internal_error_report_internals
