#pragma once
// A back end whose printers live in memory, for tests.
#include "platform/printer/PrinterBackEnd.h"

#include <utility>

namespace platform::printer {

class TMemoryPrinterBackEnd : public TPrinterBackEnd {
public:
    void AddPrinter(const std::string& name, const TPageGeometry& geometry) {
        printers_.emplace_back(name, geometry);
    }
    std::vector<std::string> Printers() override {
        std::vector<std::string> names;
        for (const auto& p : printers_)
            names.push_back(p.first);
        return names;
    }
    std::optional<TPageGeometry> Geometry(const std::string& printer) override {
        for (const auto& p : printers_)
            if (p.first == printer)
                return p.second;
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::string, TPageGeometry>> printers_;
};

} // namespace platform::printer
