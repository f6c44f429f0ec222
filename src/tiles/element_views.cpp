/*
 * Shows an element on one side of a tile by finding or building the layout for its type code and
 * handing it the chunk. A load hides every child, moves the wanted layout to the front of the kept
 * list, shows it and lets it draw. The question and answer sides differ in their types, margins
 * and fraction look, and the answer side adds a word box that needs no layout. A failed load comes
 * back as true, for the tile to act on.
 */
#include "tiles/element_views.h"

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/fault.h"
#include "foundation/trace.h"
#include "game/question_log.h"
#include "protocol/type_ids.h"
#include "screen/controls.h"
#include "screen/layout_aids.h"
#include "tiles/cell_metrics.h"
#include "tiles/element_layout.h"

namespace quorvex {
namespace {

// Both looks need static lifetime: a view keeps a reference to its look and reads it whenever it
// builds a layout, long after its constructor has run.
constexpr FractionLook kQuestionFractions{.lineSpacer = -20};
constexpr FractionLook kAnswerFractions{
    .lineSpacer = -10,
    .frame = {
        .padding = Insets(16, 0), .border = ui::Border{.colour = {0xFFFFFF, 0.4}}, .radius = 25}};

// Cells overlap to the right and the tile draws an answer to the left. With these margins either
// side stands in the middle of a tile that it has to itself.
constexpr Insets kQuestionMargins{0, 0, cell::kOverlap, 0};
constexpr Insets kAnswerMargins{24, 0, 0, 0};

}  // namespace

ElementView::ElementView(std::span<const ElementType> types, const FractionLook& fractionLook,
                         std::string_view CN, int caughtPoint)
    : Box(ui::Axis::Across),
      types_(types),
      fractionLook_(fractionLook),
      CN(CN),
      caughtPoint_(caughtPoint) {}

bool ElementView::LoadElement(int typeCode, ByteView chunk, const sQX_GQ_Element_Answer* fillIn) {
    // With everything hidden first, the last layout cannot show beside the new one, and an unknown
    // type leaves the side blank.
    HideAll();
    std::optional<ByteView> fillInChunk;
    if (fillIn != nullptr) {
        fillInChunk = fillIn->GetGQ_Element_Answer();
    }
    try {
        if (ElementLayout* layout = GetAndShow(typeCode)) {
            return layout->Load(chunk, fillInChunk);
        }
    } catch (const std::exception& error) {
        tm::d(std::string(CN) + " of type " + std::to_string(typeCode) + ": " + error.what());
    }
    // Reached when the type is unknown or when decoding or drawing threw. A layout that reports
    // failure itself has already returned true above, without this log entry.
    cGQ_Error::Caught(CN, "Load", caughtPoint_);
    return true;
}

void ElementView::HideAll() {
    for (Component* child : Children()) {
        cVisible::Hide(child);
    }
}

void ElementView::DropLayouts() {
    HideAll();
    // The pointers in the list are needed for the removal, so the list is cleared last. The answer
    // side's word box is not in it and survives.
    for (const KeptLayout& kept : layouts_) {
        Remove(*kept.layout);
    }
    layouts_.clear();
}

// Keeps the list in order of last use. With room for two, types A, B and C in turn give [A], [B,
// A] and [C, B], with A's layout removed to make room. Asking for B again then gives [B, C] and
// builds nothing.
ElementLayout* ElementView::GetAndShow(int typeCode) {
    const ElementType* type = FindElementType(types_, typeCode);
    if (type == nullptr) {
        cF::UN(CN, "GetAndShow", 10, typeCode);
        return nullptr;
    }
    ElementLayout* layout = nullptr;
    if (const auto kept = std::ranges::find(layouts_, typeCode, &KeptLayout::typeCode);
        kept != layouts_.end()) {
        layout = kept->layout;
        layouts_.erase(kept);
    } else {
        if (!keepsAll_ && layouts_.size() == kKeptLayouts) {
            Remove(*layouts_.back().layout);
            layouts_.pop_back();
        }
        Add(Make<ElementLayout>(*type, fractionLook_).Keep(layout));
    }
    layouts_.insert(layouts_.begin(), {typeCode, layout});
    cVisible::Show(layout);
    return layout;
}

QX_Question::QX_Question() : ElementView(QuestionTypes(), kQuestionFractions, "QX_Question", 10) {
    Box::SetStyle({.padding = kQuestionMargins});
}

bool QX_Question::Load(const sQX_GQ_Element_Question& question,
                       const sQX_GQ_Element_Answer* fillIn) {
    return LoadElement(question.GetTID(), question.GetQuestion(), fillIn);
}

QX_Answer::QX_Answer() : ElementView(AnswerTypes(), kAnswerFractions, "QX_Answer", 12) {
    Box::SetStyle({.padding = kAnswerMargins});
    Add(HB({.padding = Insets(0, 0, -cell::kOverlap, 0)},
           Text("", {.size = 200, .colour = cell::kInk}).Keep(tTrueOrFalse))
            .Keep(QX_Answer_TrueOrFalse)
            .Hidden());
}

bool QX_Answer::Load(const sQX_GQ_Element_Answer* answer, const sQX_GQ_Element_Answer* fillIn) {
    // A missing answer is no failure, so a tile with only a question does not turn into an error.
    if (answer == nullptr) {
        HideAll();
        return false;
    }
    const Bytes& chunk = answer->GetGQ_Element_Answer();
    if (answer->GetTID() == TID::QX_ANSWER_TRUE_OR_FALSE) {
        SetTrueOrFalse(chunk.at(1));
        return false;
    }
    return LoadElement(answer->GetTID(), chunk, fillIn);
}

void QX_Answer::SetTrueOrFalse(int n) {
    HideAll();
    tTrueOrFalse->SetText(n == 1 ? "True" : "False");
    cVisible::Show(QX_Answer_TrueOrFalse);
}

}  // namespace quorvex
