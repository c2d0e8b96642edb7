#pragma once
// A long document of text layers for the export benchmarks: letter pages of
// rows of Courier text in every alignment.
#include "pageengine/ZorvPaintBox.h"
#include "pageengine/layers/text/ZorvGraphicText.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline void FillDocument(pageengine::TZorvPaintBox& box, int pages, int rows) {
    platform::canvas::TFont font;
    font.SetName("Courier New");
    font.SetHeight(-13);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            box.AddPage();
        box.SetPageDimension(p, 816, 1056);
        for (int r = 0; r < rows; ++r) {
            auto& layer = pageengine::NewLayer<pageengine::TZorvGraphicText>(box, p);
            layer.SetFont(font);
            layer.SetLocation({40, 40.0 + r * 16, 776, 54.0 + r * 16});
            layer.SetText("RIGA " + std::to_string(r) + " DELLA PAGINA " + std::to_string(p) +
                          " IMPORTO 1.234,56");
            layer.Alignment = static_cast<unsigned char>(r % 4);
        }
    }
}

// A fresh folder under the system's temporary folder.
inline std::string NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "impaginex-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

} // namespace bench
