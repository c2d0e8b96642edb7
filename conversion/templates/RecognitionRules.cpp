#include "conversion/templates/RecognitionRules.h"

#include "conversion/templates/TemplateCache.h"
#include "conversion/templates/TemplateFile.h"
#include "conversion/templates/TemplateValues.h"
#include "core/Exception.h"
#include "core/Text.h"
#include "platform/system/FileNames.h"

#include <filesystem>
#include <vector>

namespace conversion {
namespace {

void Log(TLogSink* log, const std::string& message) {
    if (log)
        log->WriteLog(0, message);
}

} // namespace

void ReadRecognitionRow(const platform::xml::XmlNode& element, TRecognitionRow& row) {
    row.NrRiga = ReadInteger(element, "N");
    row.IF = element.Attribute("I");
    row.Function = element.Attribute("F");
    row.Top = ReadInteger(element, "T");
    row.Da = ReadInteger(element, "D");
    row.A = ReadInteger(element, "A");
    row.Operator = element.Attribute("O");
    row.Value = element.Attribute("V");
}

namespace {

// The "__mr" rows of one template and the report of every row that did not
// convert.
struct TTemplateRules {
    std::vector<TRecognitionRow> Rows;
    std::vector<std::string> Failures;
};

TTemplateRules ReadTemplateRules(const std::string& path, const std::string& password,
                                 const std::string& modello) {
    TTemplateRules rules;
    const platform::xml::XmlDocument document = OpenTemplate(path, password);
    for (const platform::xml::XmlNode& child : document.Root().Children()) {
        if (child.Name() != "__mr")
            continue;
        // A row that does not convert keeps what was read before the fault
        // and stays in the table, where it holds false.
        TRecognitionRow row;
        row.Modello = modello;
        try {
            ReadRecognitionRow(child, row);
        } catch (const core::Exception& e) {
            rules.Failures.push_back(e.Message());
        }
        rules.Rows.push_back(std::move(row));
    }
    return rules;
}

} // namespace

void LoadTemplateRules(TRecognitionTable& table, const std::string& path, const std::string& password,
                       TLogSink* log) {
    // The table holds the name as all text inside; a name that cannot come
    // inside unchanged could never be opened again by it.
    const std::string diskName = std::filesystem::path(path).filename().string();
    const std::optional<std::string> inside = platform::system::NameFromDisk(diskName);
    if (!inside) {
        Log(log, "Nome Template non rappresentabile, ignorato: " + platform::system::ShownName(diskName));
        return;
    }
    const std::string& modello = *inside;
    if (modello.size() > TRecognitionRow::kModelloWidth) {
        Log(log, "Nome Template troppo lungo, ignorato: " + modello);
        return;
    }
    // Every engine loads the rules of every template; unchanged files are
    // read once.
    static TTemplateCache<TTemplateRules> cache;
    try {
        const auto rules =
            cache.Get(path, password, [&] { return ReadTemplateRules(path, password, modello); });
        for (const TRecognitionRow& row : rules->Rows)
            table.Insert(row);
        for (const std::string& failure : rules->Failures)
            Log(log, failure);
    } catch (const core::Exception& e) {
        Log(log, e.Message());
    }
}

} // namespace conversion
