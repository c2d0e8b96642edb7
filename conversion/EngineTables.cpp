/*
 * Empties the seven per-template rule tables, leaving the recognition table as it is.
 */
#include "conversion/EngineTables.h"

namespace conversion {

void TEngineTables::ClearTemplateTables() {
    CDSRottura.Clear();
    CDSControllo.Clear();
    CDSDocConditions.Clear();
    CDSDocType.Clear();
    CDSScripts.Clear();
    CDSOperation.Clear();
    CDSOpeConditions.Clear();
}

} // namespace conversion
