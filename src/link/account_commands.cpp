/*
 * Sends the account commands and reports each return code to the caller. Most replies hold only a
 * code and share `PassCodeOn`; registering and signing in read more fields and build an `Account`
 * from them. Where a command changes the current user, that is done before the callback, so the
 * caller already sees the new values. The fields of each request are written in a fixed order that
 * must not be changed on this side alone.
 */
#include "link/account_commands.h"

#include "foundation/random.h"
#include "link/command.h"
#include "link/current_user.h"
#include "link/identity_fields.h"

namespace quorvex {
namespace {

/// Empty until the first attempt of a registration.
Bytes g_acRetryUnique;

/// The parser of a reply that holds only its code.
bSC::Parser PassCodeOn(std::string_view CN, ReturnCodeCallback cbApp, Callback accepted = {}) {
    // `CN` is a view that is held until the reply arrives, so it must refer to text that lives
    // that long, such as the string literals passed here.
    return [CN, cbApp = std::move(cbApp), accepted = std::move(accepted)](bSC::Reply& reply) {
        // `accepted` is optional. Without it, or if the server refused, only the code is passed
        // on.
        if (reply.Okay() && accepted) {
            accepted();
        }
        reply.CallBack({CN}, cbApp, reply.Code());
    };
}

}  // namespace

void cSC_UR_Add::User_Register_Start() {
    // Clearing the id makes the next `Go` draw a new one. `Go` itself never clears it, so a new
    // registration that skips this call would send the old id again.
    g_acRetryUnique.clear();
}

void cSC_UR_Add::Go(std::function<void(int nRC, bool bRequestLimit)> cbApp,
                    const std::string& szEmail, const std::string& szPassword,
                    const std::string& szFirst, const std::string& szLast, int nCountry,
                    int nPreferences, int nSC_TID, ByteView acSC_PID,
                    const std::string& szSC_User) {
    // A second attempt finds the id already filled and sends the same bytes, so the server can
    // recognise the repeat.
    if (g_acRetryUnique.empty()) {
        g_acRetryUnique = cMyRand::RandomBytes(G::LENGTH_DB_UR_RETRY_UNIQUE);
    }
    ElementWriter& data = WriteBuildFields(bSC::Data());
    data.MyString(szEmail).MyString(szPassword).MyString(szFirst).MyString(szLast);
    data.U8(nCountry).U16(nPreferences).Binary(g_acRetryUnique);
    data.U8(nSC_TID).Binary(G::LENGTH_DB_UR_SC_PID, acSC_PID).MyString(szSC_User);

    // The reply brings only the user id, so the details entered are kept here to complete the
    // account once the server accepts.
    const Account entered{.szEmail = szEmail,
                          .szFirst = szFirst,
                          .szLast = szLast,
                          .nCountry = nCountry,
                          .nPreferences = nPreferences};
    bSC::Send(CID::UR_ADD, data, [cbApp = std::move(cbApp), entered](bSC::Reply& reply) {
        if (reply.Okay()) {
            // The capture is const inside this lambda, so the id is added to a copy.
            Account account = entered;
            account.baUPID = ReadUserId(reply.Data());
            if (!reply.Data().Finished()) {
                cSC_UR::Add_Finish(std::move(account));
            }
        }
        // Called for refusals too, with the code. The flag is true only for `REQUEST_LIMIT`, which
        // saves the caller from comparing codes.
        reply.CallBack({"cSC_UR_Add", 12}, cbApp, reply.Code(), reply.Code() == RC::REQUEST_LIMIT);
    });
}

void cSC_UR_Login::Go(ReturnCodeCallback cbApp, const std::string& szEmail,
                      const std::string& szPassword) {
    ElementWriter& data = WriteBuildFields(bSC::Data().MyString(szEmail).MyString(szPassword));
    bSC::Send(CID::UR_LOGIN, data, [cbApp = std::move(cbApp), szEmail](bSC::Reply& reply) {
        if (reply.Okay()) {
            cBEE& fields = reply.Data();
            // The initialisers run in the order written, and that is the order of the fields in
            // the reply: user id, teacher's address, first name, last name, country, preferences.
            // The login address is not read from the reply but taken from what was entered.
            Account account{.baUPID = ReadUserId(fields),
                            .szEmail = szEmail,
                            .szEmail_Teacher = fields.MyString(),
                            .szFirst = fields.MyString(),
                            .szLast = fields.MyString(),
                            .nCountry = fields.U8(),
                            .nPreferences = fields.U16()};
            if (!fields.Finished()) {
                cSC_UR::Login_Finish(std::move(account));
            }
        }
        reply.CallBack({"cSC_UR_Login"}, cbApp, reply.Code());
    });
}

void cSC_UR_Edit_Delete::Go(ReturnCodeCallback cbApp) {
    bSC::Send(CID::UR_EDIT_DELETE, bSC::Data(), PassCodeOn("cSC_UR_Edit_Delete", std::move(cbApp)));
}

void cSC_UR_Edit_Details::Go(ReturnCodeCallback cbApp, const std::string& szEmail,
                             const std::string& szFirst, const std::string& szLast, int nCountry) {
    // The lambda copies the strings with `[=]`, since it runs when the reply arrives and the
    // references passed to `Go` may no longer be valid by then. The preference and teacher
    // commands capture copies for the same reason.
    bSC::Send(CID::UR_EDIT_DETAILS,
              bSC::Data().MyString(szEmail).MyString(szFirst).MyString(szLast).U8(nCountry),
              PassCodeOn("cSC_UR_Edit_Details", std::move(cbApp), [=] {
                  cSC_UR::UpdateDetails_Finish(szEmail, szFirst, szLast, nCountry);
              }));
}

void cSC_UR_Edit_Password::Go(ReturnCodeCallback cbApp, const std::string& szOld,
                              const std::string& szNew) {
    // No step for an accepted reply is passed: the accounts built above are given no password, so
    // there is none to update.
    bSC::Send(CID::UR_EDIT_PASSWORD, bSC::Data().MyString(szOld).MyString(szNew),
              PassCodeOn("cSC_UR_Edit_Password", std::move(cbApp)));
}

void cSC_UR_Edit_Preferences::Go(ReturnCodeCallback cbApp, int nPreferences) {
    bSC::Send(CID::UR_EDIT_PREFERENCES, bSC::Data().U16(nPreferences),
              PassCodeOn("cSC_UR_Edit_Preferences", std::move(cbApp),
                         [nPreferences] { cSC_UR::UpdatePreferences_Finish(nPreferences); }));
}

void cSC_UR_Edit_Teacher::Go(ReturnCodeCallback cbApp, const std::string& szEmail) {
    bSC::Send(CID::UR_EDIT_TEACHER, bSC::Data().MyString(szEmail),
              PassCodeOn("cSC_UR_Edit_Teacher", std::move(cbApp),
                         [szEmail] { cSC_UR::UpdateDetails_Email_Teacher(szEmail); }));
}

void cSC_UR_TempPassword::Go(ReturnCodeCallback cbApp, const std::string& szEmail) {
    bSC::Send(CID::UR_TEMP_PASSWORD, bSC::Data().MyString(szEmail),
              PassCodeOn("cSC_UR_TempPassword", std::move(cbApp)));
}

void cSC_Support_Create::Go(ReturnCodeCallback cbApp, const std::string& szName,
                            const std::string& szEmail, const std::string& szMessage) {
    // The message is written with `MyString_Large`, unlike the two strings before it, so the
    // choice of writer is part of the request's format.
    bSC::Send(CID::SUPPORT_CREATE,
              bSC::Data().MyString(szName).MyString(szEmail).MyString_Large(szMessage),
              PassCodeOn("cSC_Support_Create", std::move(cbApp)));
}

void cSC_UT_InternetTest::Go(Callback cbApp) {
    bSC::Send(CID::UT_INTERNET_TEST, bSC::Data(), [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        // With an empty callback the reply is dropped here, so sending the command is all that
        // happens.
        if (cbApp) {
            reply.CallBack({"cSC_UT_InternetTest"}, cbApp);
        }
    });
}

}  // namespace quorvex
