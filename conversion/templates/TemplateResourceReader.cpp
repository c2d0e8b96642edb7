/*
 * Sends one child of the template root, by its element name, to a reader that fills a row from the
 * child's short attributes and inserts it into the matching engine table, or hands fonts and
 * pictures to the document target. The rule rows share ReadRule. Document types read their nested
 * conditions right after themselves. The detail area replaces the caller's area before its
 * row-type rules are read.
 */
#include "conversion/templates/TemplateResourceReader.h"

#include "conversion/templates/TemplateValues.h"
#include "core/Exception.h"

namespace conversion {
namespace {

using platform::xml::XmlNode;

// NrRiga, IF, Function, Top, Da, A, Operator and Value, in the template's
// attribute names; `withTop` is false for rules that test one given line.
void ReadRule(const XmlNode& e, TRuleRow& row, bool withTop) {
    // Reading stops at the first value that fails, so the row is never inserted.
    row.NrRiga = ReadInteger(e, "N");
    row.IF = e.Attribute("I");
    row.Function = e.Attribute("F");
    if (withTop)
        row.Top = ReadInteger(e, "T");
    row.Da = ReadInteger(e, "D");
    row.A = ReadInteger(e, "A");
    row.Operator = e.Attribute("O");
    row.Value = e.Attribute("V");
}

// A condition row carries its document type in R, followed by the full rule with its line.
void ReadDocCondition(const XmlNode& e, TEngineTables& tables) {
    TDocConditionRow row;
    row.RowType = ReadInteger(e, "R");
    ReadRule(e, row, true);
    tables.CDSDocConditions.Insert(std::move(row));
}

void ReadDocType(const XmlNode& e, TEngineTables& tables) {
    TDocTypeRow row;
    row.RowType = ReadInteger(e, "R");
    row.Operation = e.Attribute("O");
    row.DocName = e.Attribute("D");
    const std::string revision = e.Attribute("S");
    // An empty S leaves the row's default revision.
    if (!revision.empty())
        row.Revision = core::StrToInt(revision);
    row.StreamName = e.Attribute("N");
    // Each of these stands on its own: a TQ that is missing or malformed
    // gives the TIFF quality 100 and empties nothing else.
    row.Title = e.Attribute("TL");
    row.Autor = e.Attribute("AU");
    row.Subject = e.Attribute("SJ");
    row.OpenPassw = e.Attribute("OP");
    row.WritePassw = e.Attribute("WP");
    row.TiffQuality = ReadIntegerOr(e, "TQ", 100);
    tables.CDSDocType.Insert(std::move(row));
    // Conditions name their document type by R, whatever "__ot" holds them.
    for (const XmlNode& condition : e.Children())
        if (condition.Name() == "__o")
            ReadDocCondition(condition, tables);
}

void ReadBreak(const XmlNode& e, TEngineTables& tables) {
    TBreakRow row;
    ReadRule(e, row, true);
    // A break with no operator is stored as "CAMBIA", which the evaluation combines through
    // AddResult instead of comparing.
    if (row.Operator.empty())
        row.Operator = "CAMBIA";
    tables.CDSRottura.Insert(std::move(row));
}

void ReadDetailArea(const XmlNode& e, TEngineTables& tables, TDetailArea& area) {
    // The eight values go into a local first, so a failing one leaves the caller's area as it was.
    // A row-type rule that fails later keeps the new area and the rules stored before it.
    TDetailArea read;
    read.T = ReadNumber(e, "T");
    read.L = ReadNumber(e, "L");
    read.R = ReadNumber(e, "R");
    read.B = ReadNumber(e, "B");
    read.ST = ReadInteger(e, "ST");
    read.SL = ReadInteger(e, "SL");
    read.SR = ReadInteger(e, "SR");
    read.SB = ReadInteger(e, "SB");
    area = read;
    // Only __r rules inside __rt children are read; other children are skipped at both levels.
    for (const XmlNode& rowType : e.Children()) {
        if (rowType.Name() != "__rt")
            continue;
        for (const XmlNode& rule : rowType.Children()) {
            if (rule.Name() != "__r")
                continue;
            TRowTypeRule row;
            row.RowType = ReadInteger(rule, "R");
            // Row-type rules read no T, so their Top stays as the row defaults it.
            ReadRule(rule, row, false);
            tables.CDSControllo.Insert(std::move(row));
        }
    }
}

void ReadScript(const XmlNode& e, TEngineTables& tables) {
    TScriptRow row;
    row.Event = ReadInteger(e, "E");
    row.Pas = e.Attribute("P");
    tables.CDSScripts.Insert(std::move(row));
}

void ReadOperation(const XmlNode& e, TEngineTables& tables) {
    TOperationRow row;
    row.RowType = ReadInteger(e, "R");
    row.RowDesc = e.Attribute("D");
    row.ControlType = e.Attribute("T");
    row.Operation = e.Attribute("O");
    row.Value = e.Attribute("V");
    tables.CDSOperation.Insert(std::move(row));
}

void ReadOperationCondition(const XmlNode& e, TEngineTables& tables) {
    TOpeConditionRow row;
    row.RowType = ReadInteger(e, "R");
    ReadRule(e, row, true);
    tables.CDSOpeConditions.Insert(std::move(row));
}

// An empty target drops the value without failing.
void Hand(const std::function<void(const std::string&)>& to, const std::string& value) {
    if (to)
        to(value);
}

} // namespace

// "__rs" answers false when the document offers no AddResource; the else binds to that inner if.
bool LoadTemplateResource(const XmlNode& child, TEngineTables& tables, TDetailArea& area,
                          const TTemplateDocumentTarget& document) {
    const std::string name = child.Name();
    if (name == "__ot")
        ReadDocType(child, tables);
    else if (name == "__mo")
        ReadBreak(child, tables);
    else if (name == "__dt")
        ReadDetailArea(child, tables, area);
    else if (name == "__sr")
        ReadScript(child, tables);
    else if (name == "__to")
        ReadOperation(child, tables);
    else if (name == "__tc")
        ReadOperationCondition(child, tables);
    else if (name == "__fe")
        Hand(document.AddEmbeddedFont, child.Attribute("FN"));
    else if (name == "__rs")
        if (document.AddResource)
            document.AddResource(child);
        else
            return false;
    return true;
}

} // namespace conversion
