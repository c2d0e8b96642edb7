// Recognition rules of the template library and template recognition.
#include "conversion/ServiceHost.h"
#include "conversion/UDmMotore.h"
#include "conversion/templates/RecognitionRules.h"
#include "conversion/templates/TemplateMatching.h"
#include "core/Exception.h"

namespace conversion {

std::string TDMMotore::TemplatePassword() const {
    const TServiceHost* service = TServiceHost::Instance();
    // Without a service host the built-in template password is used.
    return service != nullptr ? service->Passwords.Template
                              : std::string(platform::container::kDefaultTemplatePassword);
}

void TDMMotore::LoadTemplates() {
    // Every .zvg file under TemplatePath adds its rules to CDSRiconoscimento.
    for (const std::string& path : ListFiles(TemplatePath, "*.zvg"))
        LoadTemplateRules(path);
}

void TDMMotore::LoadTemplateRules(const std::string& fileName) {
    conversion::LoadTemplateRules(CDSRiconoscimento, fileName, TemplatePassword(), &log_);
}

void TDMMotore::CacheTemplateRules() {
    TServiceHost* service = TServiceHost::Instance();
    if (service == nullptr)
        return;
    // The table is copied into the host and marked as cached; without a host nothing is kept.
    service->CDSRiconoscimento = CDSRiconoscimento;
    service->RulesCached = true;
}

bool TDMMotore::TemplatesCached() const {
    const TServiceHost* service = TServiceHost::Instance();
    return service != nullptr && service->RulesCached;
}

bool TDMMotore::LoadOptimized() const {
    const TServiceHost* service = TServiceHost::Instance();
    return service != nullptr && service->LoadOptimized;
}

void TDMMotore::RecognizeTemplates(std::vector<std::string>& list) {
    const TServiceHost* service = TServiceHost::Instance();
    // LoadOptimized is false without a service host, so service is dereferenced only when it
    // exists.
    MatchTemplates(LoadOptimized() ? service->CDSRiconoscimento : CDSRiconoscimento, list);
}

void TDMMotore::MatchTemplates(const TRecognitionTable& rules, std::vector<std::string>& list) {
    // Negative lines raise here instead of reaching ExtractField, so MatchTemplates logs that row
    // and counts it false.
    const TFieldSource field = [this](int top, int da, int a) {
        // A rule that names a line before the body is broken, not empty text.
        if (top < 0)
            throw core::Exception("List index out of bounds (" + std::to_string(top) + ")");
        return ExtractField(Body, top, da, a);
    };
    // These are the header values the spool functions compare, with Gruppo taken from the user's
    // group.
    const TSpoolValues spool{Utente, DatiUtente, Modulo, NomeLavoro, GroupOfUser(Utente)};
    // The caller's list is replaced, not appended to.
    list = conversion::MatchTemplates(rules, field, spool, &log_);
}

} // namespace conversion
