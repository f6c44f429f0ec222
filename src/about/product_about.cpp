/*
 * Shows a fixed text on how the game came about, with a Back button that hides the screen and
 * leads home. Everything is laid out once in the constructor, and Start only switches to the view
 * and shows it.
 */
#include "about/product_about.h"

#include "foundation/application.h"
#include "screen/buttons.h"

namespace quorvex {

QX_About::QX_About() : Screen("QX_About") {
    // At its own size the window would be too small to read.
    constexpr double kEnlargement = 2.3;
    // Sizes in this layout are given before the enlargement: text of 43 appears at about 99 (43 *
    // 2.3), and the 1400 by 500 box covers 3220 by 1150, its frame not counted.
    const ui::TextStyle paragraph{.size = 43, .width = Full};

    Add(TBC(Framed(HB({.width = 1400, .height = 500},
                      VB({.width = Full,
                          .height = Full,
                          .align = Right,
                          .gap = 0,
                          .padding = Insets(20, 5)},
                         Text("I first made Quorvex to help my students learn their times tables. "
                              "It proved an easy and enjoyable way to build basic arithmetic "
                              "skills.",
                              paragraph),
                         SpacerDown(20),
                         Text("Players loved competing with one another and beating their own "
                              "scores, so I turned the game into an online competition, open to "
                              "players everywhere.",
                              paragraph),
                         SpacerDown(Full), Button(GID::BUTTON_BACK).OnTap([this] { ckBack(); }))),
                   20)
                .Scaled(kEnlargement)));
}

void QX_About::Start() {
    Guard(CN, "Start", 10, [] { cApp::Get().ShowView(V::ABOUT); });
    ShowWhenLaidOut();
}

void QX_About::ckBack() {
    sh();
    s::ssHome();
}

}  // namespace quorvex
