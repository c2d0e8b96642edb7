#pragma once
// The routines every script may call: text and number conversion, Copy, Pos,
// Length, Trim, case changes, dates, Inc/Dec and ShowMessage (which shows
// nothing: the service has no one to close a dialog).
namespace platform::script {

class TAdapterRegistry;

void RegisterStandardRoutines(TAdapterRegistry& registry);

} // namespace platform::script
