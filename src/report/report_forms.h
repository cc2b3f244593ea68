// The forms of the class report, written as UTF-8.
#pragma once

#include <ostream>
#include <string>

#include "report/class_logs.h"

// Aligned columns for the terminal, a table per pupil.
void write_table(std::ostream& out, const ClassReport& report);

// One row per activity, RFC 4180 (commas, quotes doubled, CR LF), with a
// header row of German column names, behind a UTF-8 byte-order mark.
void write_csv(std::ostream& out, const ClassReport& report);

// One page without scripts or outside files: a table per pupil and a bar
// chart of the percent results per subject, for the screen, a projector and
// the printer.
void write_html(std::ostream& out, const ClassReport& report);

#ifdef TIMBO_HAVE_XLSX
// An Office Open XML workbook at path: a first sheet "Übersicht" with a row
// and a chart bar per pupil, then a sheet per project with a row per
// activity, dates, times, durations and numbers typed. false with error
// (UTF-8) when it could not be written.
bool write_xlsx(const std::string& path, const ClassReport& report, std::string& error);
#endif
