// The forms of the class report, written as UTF-8 pupil by pupil, as the
// reader hands them over (class_logs.h).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "report/class_logs.h"

// Aligned columns for the terminal, a table per pupil.
std::unique_ptr<ReportForm> table_form(std::ostream& out);

// One row per activity, RFC 4180 (commas, quotes doubled, CR LF), with a
// header row of German column names, behind a UTF-8 byte-order mark.
std::unique_ptr<ReportForm> csv_form(std::ostream& out);

// One page without scripts or outside files: a table per pupil and a bar
// chart of the percent results per subject, for the screen, a projector and
// the printer.
std::unique_ptr<ReportForm> html_form(std::ostream& out);

#ifdef TIMBO_HAVE_XLSX
// An Office Open XML workbook at path, written when the report ends: a
// first sheet "Übersicht" with a row and a chart bar per pupil, then a sheet
// per project with a row per activity, dates, times, durations and numbers
// typed. What went wrong (UTF-8) goes to error, which stays empty when the
// workbook was written.
std::unique_ptr<ReportForm> xlsx_form(const std::string& path, std::string& error);
#endif
