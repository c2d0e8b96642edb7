#pragma once
// The class library's graphics objects as scripts hold them: a font, pen or
// brush either made by a script or belonging to a layer (then a change made
// through it changes the layer at once), and a bitmap whose canvas scripts
// hand to the drawing members. An object that belongs to a layer goes dead
// with the layer.
#include "platform/canvas/Bitmap.h"
#include "platform/canvas/Brush.h"
#include "platform/canvas/Font.h"
#include "platform/canvas/Pen.h"
#include "platform/picture/Picture.h"
#include "platform/script/ScriptError.h"
#include "platform/script/ScriptObject.h"

#include <memory>

namespace pageengine {

template <class T> class TScriptGraphicsObject : public platform::script::TScriptObject {
public:
    // A free-standing object, made by a script.
    TScriptGraphicsObject() : owned_(std::make_unique<T>()), target_(owned_.get()) {}
    // The object of another one (a layer's font), alive as long as its owner.
    TScriptGraphicsObject(T& target, const platform::script::TScriptObject& owner)
        : target_(&target), owner_(owner.Handle()), tied_(true) {}

    T& Get() const {
        if (tied_ && owner_.expired())
            throw platform::script::TScriptFailure("Object has been freed");
        return *target_;
    }

private:
    std::unique_ptr<T> owned_;
    T* target_;
    std::weak_ptr<TScriptObject*> owner_;
    bool tied_ = false;
};

using TScriptFont = TScriptGraphicsObject<platform::canvas::TFont>;
using TScriptPen = TScriptGraphicsObject<platform::canvas::TPen>;
using TScriptBrush = TScriptGraphicsObject<platform::canvas::TBrush>;

// The picture an image layer shows, alive as long as the layer.
class TScriptPicture : public platform::script::TScriptObject {
public:
    TScriptPicture(const platform::picture::TPicture& picture, const platform::script::TScriptObject& owner)
        : picture_(&picture), owner_(owner.Handle()) {}
    const platform::picture::TPicture& Get() const {
        if (owner_.expired())
            throw platform::script::TScriptFailure("Object has been freed");
        return *picture_;
    }

private:
    const platform::picture::TPicture* picture_;
    std::weak_ptr<TScriptObject*> owner_;
};

class TScriptBitmap : public platform::script::TScriptObject {
public:
    platform::canvas::TBitmap Bitmap{1, 1};
};

// The canvas of a script's bitmap.
class TScriptCanvas : public platform::script::TScriptObject {
public:
    explicit TScriptCanvas(TScriptBitmap& bitmap) : bitmap_(&bitmap), owner_(bitmap.Handle()) {}
    platform::canvas::TCanvas& Get() const {
        if (owner_.expired())
            throw platform::script::TScriptFailure("Object has been freed");
        return bitmap_->Bitmap.Canvas();
    }

private:
    TScriptBitmap* bitmap_;
    std::weak_ptr<TScriptObject*> owner_;
};

} // namespace pageengine
