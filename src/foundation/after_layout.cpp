/*
 * Runs callbacks from a component's update-complete event, getting two passes by asking for the
 * second from within the first.
 */
#include "foundation/after_layout.h"

#include "ui/component.h"

namespace quorvex::cUC {
namespace {

void Serve(const Callback& cbUC) {
    if (cbUC) {
        Guard("cUC", "UC", 10, cbUC);
    }
}

void TwoPasses(ui::Component& o, Callback afterFirst, Callback afterSecond) {
    o.AfterNextUpdate([component = ui::Handle(o), afterFirst = std::move(afterFirst),
                       afterSecond = std::move(afterSecond)] {
        Serve(afterFirst);
        // The component may be gone by now, not least through the first callback, so it is looked
        // up again; if it is, the second callback is dropped.
        if (component.Get() != nullptr) {
            Single(*component.Get(), afterSecond);
        }
    });
}

}  // namespace

void Double(ui::Component& o, Callback cbUC) {
    TwoPasses(o, cbUC, cbUC);
}

void Double_SingleCB(ui::Component& o, Callback cbUC) {
    TwoPasses(o, {}, std::move(cbUC));
}

void Single(ui::Component& o, Callback cbUC) {
    o.AfterNextUpdate([cbUC = std::move(cbUC)] { Serve(cbUC); });
}

}  // namespace quorvex::cUC
