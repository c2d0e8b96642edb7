#pragma once
// Fills the process-wide script registry at start: after the interpreter's
// own routines, the SQL classes, then the page engine classes. Later calls do
// nothing.
namespace conversion {

void RegisterScriptAdapters();

} // namespace conversion
