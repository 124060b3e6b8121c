#pragma once
// The report page's stylesheet and script, built in from report/page/.

namespace report {

extern const char* const kPageStyle;
extern const char* const kPageScript;

}  // namespace report
