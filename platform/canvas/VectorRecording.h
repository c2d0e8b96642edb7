#pragma once
// What a canvas drew on a vector target, kept to be played back later onto
// another vector target, stretched from the recording's frame over a
// rectangle of it and clipped to that rectangle: the vector form of a
// metafile, for targets that write their own format.
#include "platform/canvas/VectorTarget.h"

#include <cairo.h>
#include <string>
#include <variant>
#include <vector>

namespace platform::canvas {

class TVectorRecording final : public TVectorTarget {
public:
    TVectorRecording() = default;
    ~TVectorRecording() override;
    TVectorRecording(const TVectorRecording&) = delete;
    TVectorRecording& operator=(const TVectorRecording&) = delete;

    void Fill(const cairo_path_t& path, const TXForm& matrix, bool evenOdd, TColor color,
              TBrushStyle style) override;
    void Stroke(const cairo_path_t& path, const TXForm& matrix, const TStrokeStyle& style) override;
    void Glyphs(const TGlyphRun& run, const TXForm& matrix) override;
    void Image(cairo_surface_t* surface, const TRect& rect, const TXForm& matrix) override;
    // Keeps the source, not its pixels, until played back.
    void DeferredImage(const TPictureSource& source, const TRect& rect, const TXForm& matrix) override;
    void PushClip(const cairo_path_t& path, const TXForm& matrix) override;
    void PopClip() override;

    // Plays everything back onto target, the frame (0, 0, width, height)
    // stretched over rect of the target's device space.
    void PlayBack(TVectorTarget& target, int width, int height, const TRect& rect) const;

private:
    using TPath = std::vector<cairo_path_data_t>;
    struct TFill {
        TPath Path;
        TXForm Matrix;
        bool EvenOdd;
        TColor Color;
        TBrushStyle Style;
    };
    struct TStroke {
        TPath Path;
        TXForm Matrix;
        TStrokeStyle Style;
        std::vector<double> Dash;
    };
    struct TText {
        TScaledFace Face;
        std::string Text;
        std::vector<double> Positions;
        double Baseline;
        TColor Color;
        TXForm Matrix;
    };
    struct TImage {
        cairo_surface_t* Surface; // referenced
        TRect Rect;
        TXForm Matrix;
    };
    struct TDeferredImage {
        TPictureSource Source;
        TRect Rect;
        TXForm Matrix;
    };
    struct TClip {
        TPath Path;
        TXForm Matrix;
    };
    struct TUnclip {};
    using TCommand = std::variant<TFill, TStroke, TText, TImage, TDeferredImage, TClip, TUnclip>;

    static TPath CopyPath(const cairo_path_t& path);
    std::vector<TCommand> commands_;
};

} // namespace platform::canvas
