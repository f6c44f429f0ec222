/*
 * Holds a plain pointer to the application object and some process-wide flags, and forwards free
 * functions to that object. The forwarders look it up inside their Guard, so that the exception
 * for a missing application is thrown there and not at the caller. cApp::Set must therefore come
 * before their first use. The holder does not own the object, so it has to be emptied before the
 * object is destroyed.
 */
#include "foundation/application.h"

#include <stdexcept>

namespace quorvex {
namespace {

Application* g_oApplication = nullptr;
bool g_bDisabled = false;
bool g_bHome = false;
bool g_bThisAppIsMobile = false;

// F is only the name to report. The picture stays null if the lookup throws, so callers must
// expect null.
platform::PicturePointer ForwardPicture(std::string_view F, std::string_view szGID) {
    platform::PicturePointer picture;
    Guard("s", F, 10, [&] { picture = cApp::Get().GetBitmap(szGID); });
    return picture;
}

}  // namespace

namespace cApp {

void Set(Application* oApplication) {
    g_oApplication = oApplication;
}

Application& Get() {
    if (g_oApplication == nullptr) {
        cF::Error("sApp", "Get", 10, "Application not set!");
        throw std::logic_error("There is no application object");
    }
    return *g_oApplication;
}

Application* Find() {
    return g_oApplication;
}

}  // namespace cApp

namespace s {

void HideAll() {
    Guard("s", "HideAll", 10, [] { cApp::Get().HideAll(); });
}

void shTMO() {
    Guard("s", "shTMO", 10, [] { cApp::Get().shTMO(); });
}

void ssHome() {
    Guard("s", "ssHome", 10, [] { cApp::Get().ssHome(false); });
}

void ssMatches_List(int nSSID) {
    Guard("s", "ssMatches_List", 10, [&] { cApp::Get().ssMatches_List(nSSID); });
}

void ssPlay_Main(Callback cbPlayFinished, Callback functionCancelGame) {
    Guard("s", "ssPlay_Main", 10, [&] {
        // The lambda borrows both parameters and moves them on, so it can do its work only once.
        cApp::Get().ssPlay_Main(std::move(cbPlayFinished), std::move(functionCancelGame));
    });
}

void ssUser_Edit() {
    Guard("s", "ssUser_Edit", 10, [] { cApp::Get().Open(W::USER_EDIT); });
}

platform::PicturePointer GetBitmap(std::string_view szGID) {
    return ForwardPicture("GetBitmap", szGID);
}

platform::PicturePointer GetBitmapData(std::string_view szGID) {
    return ForwardPicture("GetBitmapData", szGID);
}

}  // namespace s

namespace cComms {

void Disable() {
    g_bDisabled = true;
}

void Enable() {
    g_bDisabled = false;
}

void Invisible() {
    if (!g_bDisabled) {
        Guard("cComms", "Invisible", 10, [] { cApp::Get().tmaComms_Invisible(); });
    }
}

void Communicating() {
    if (!g_bDisabled) {
        Guard("cComms", "Communicating", 10, [] { cApp::Get().tmaComms_Communicating(); });
    }
}

// Ignores the flag, as an overlay raised before Disable would otherwise stay up.
void Clear() {
    Guard("cComms", "Clear", 10, [] { cApp::Get().tmaComms_Clear(); });
}

}  // namespace cComms

namespace cHome {

// One-way: nothing sets the flag back while the program runs.
void Set() {
    g_bHome = true;
}
bool Get() {
    return g_bHome;
}

}  // namespace cHome

namespace cMobileApp {

void Set() {
    g_bThisAppIsMobile = true;
}
bool Get() {
    return g_bThisAppIsMobile;
}

}  // namespace cMobileApp

}  // namespace quorvex
