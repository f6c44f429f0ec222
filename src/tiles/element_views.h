#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "game/element.h"
#include "game/element_decoder.h"
#include "ui/containers.h"
#include "ui/label.h"

namespace quorvex {

class ElementLayout;
struct FractionLook;

/// One side of a tile: it shows an element in the layout of its type, which it builds when the type
/// first occurs and then reuses. Over many games a tile meets every type, and keeping them all
/// would cost more with every game. So it keeps the layouts of the few types that it showed last,
/// unless it keeps them all until they are dropped, as a board's tile does: the board drops them
/// when a game ends and before each game's warm-up pass, which then builds those that the game
/// will need.
class ElementView : public ui::Box {
public:
    /// The most layouts that one side keeps, the one on view included, unless it keeps them all.
    static constexpr std::size_t kKeptLayouts = 2;

    /// From now on it keeps every layout that it builds, until `DropLayouts` gives them all up.
    void KeepLayoutsUntilDropped() { keepsAll_ = true; }
    /// Destroys the layouts that it keeps, and shows nothing until the next load.
    void DropLayouts();

protected:
    /// The name and the point are those under which a load that goes wrong is logged.
    ElementView(std::span<const ElementType> types, const FractionLook& fractionLook,
                std::string_view CN, int caughtPoint);

    /// True if the element cannot be drawn. An unknown type code is a fault as well.
    bool LoadElement(int typeCode, ByteView chunk, const sQX_GQ_Element_Answer* fillIn);
    void HideAll();

private:
    struct KeptLayout {
        int typeCode;
        ElementLayout* layout;
    };

    ElementLayout* GetAndShow(int typeCode);

    std::span<const ElementType> types_;
    const FractionLook& fractionLook_;
    std::string_view CN;
    int caughtPoint_;
    bool keepsAll_ = false;
    /// The type shown last comes first.
    std::vector<KeptLayout> layouts_;
};

/// The question side of a tile.
class QX_Question : public ElementView {
public:
    QX_Question();

    /// True if the question cannot be drawn.
    bool Load(const sQX_GQ_Element_Question& question,
              const sQX_GQ_Element_Answer* fillIn = nullptr);
};

/// The answer side of a tile.
class QX_Answer : public ElementView {
public:
    QX_Answer();

    /// True if the answer cannot be drawn. Without an answer it shows nothing.
    bool Load(const sQX_GQ_Element_Answer* answer, const sQX_GQ_Element_Answer* fillIn = nullptr);
    /// Shows "True" for 1 and "False" for anything else.
    void SetTrueOrFalse(int n);

private:
    ui::Box* QX_Answer_TrueOrFalse = nullptr;
    ui::Label* tTrueOrFalse = nullptr;
};

}  // namespace quorvex
