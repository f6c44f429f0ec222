/*
 * Sends the knockout and match-list commands and turns each reply into a callback. Every `Go`
 * writes its request fields in a fixed order, and the reply handler reads its fields back in
 * order. Only the list command keeps state between calls: the last matches received and a counter
 * that is sent with the next request. Several commands handle certain reply codes themselves with
 * a message or a fault, and in those cases the caller's callback does not run.
 */
#include "knockout/match_commands.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "foundation/date_time.h"
#include "game/game_commands.h"
#include "link/command.h"
#include "link/current_user.h"

namespace quorvex {
namespace {

// Only `matches` is ever stored here. The flags and the invitation keep their defaults, so a copy
// of it is a clean start for reading the next reply.
MatchList g_oLastList;
// Sent with each list request and replaced by the counter from a reply that carries the join part.
// It starts at the value that forces a full answer.
int g_nNRD_Join = G::NRD_FORCE_GET;

/// Reads the list's reply into `list`; the list part only if the reply has one.
void ReadList(cBEE& data, MatchList& list) {
    list.bList = data.MB();
    if (list.bList) {
        // The count comes first and sets the size, so entries copied from the previous list are
        // overwritten or cut off. A count of 0 empties the list.
        list.matches.resize(static_cast<std::size_t>(data.U8()));
        for (MatchListing& match : list.matches) {
            match.szMatch = data.MyString();
            match.szDescription = data.MyString();
        }
    }
    list.bJoin = data.MB();
    if (list.bJoin) {
        list.bJoin_Pending = false;
        // The counter precedes the pending flag in the reply, so it is held in a local until the
        // rest has been read.
        const int counter = data.U16();
        list.bJoin_Pending = data.MB();
        if (list.bJoin_Pending) {
            list.invitation.szMatch = data.MyString();
            list.invitation.szDescription = data.MyString();
        }
        // The counter is kept only if everything was read without error. Otherwise the next
        // request repeats the old one, and an invitation that was lost in a damaged reply is not
        // taken as received.
        if (!data.ErrorOccured()) {
            g_nNRD_Join = counter;
        }
    }
}

}  // namespace

void cSC_QX_Knockout_GQ_Create::Go(Callback cbApp, const std::string& szMatch, bool bPractice) {
    bSC::Send(CID::QX_KNOCKOUT_GQ_CREATE, bSC::Data().MyString(szMatch).MB(bPractice),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  // The game has to be read before the callback runs, since the callback may go
                  // straight on to use it.
                  ReadCreatedGame(reply);
                  reply.CallBack({"cQX_SC_Knockout_GQ_Create", 11}, cbApp);
              });
}

void cSC_Matches_Copy::Go(std::function<void(const std::string&)> cbApp, int nCID,
                          const std::string& szMatch) {
    static constexpr std::string_view CN = "cSC_Matches_Copy";
    // The user's first name goes along with the code of the match to copy.
    bSC::Send(nCID, bSC::Data().MyString(szMatch).MyString(cSC_UR::First()),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  switch (reply.Code()) {
                  // The only case that reaches the caller's callback. The refusals below end in a
                  // message, and an unknown code ends in a fault.
                  case RC::OKAY: {
                      const std::string code = reply.Data().MyString();
                      reply.CallBack({CN, 14}, cbApp, code);
                      break;
                  }
                  case RC::BAD:
                  case RC::FBM:
                  case RC::COPY_URN_CREATOR:
                      // These three codes share one message, which is given a step that leads back
                      // to Home.
                      tmo::FBM_Match([] { s::ssHome(); });
                      break;
                  case RC::COPY_TOO_MUCH:
                      tmo::show("Cannot copy Match!", "Sorry... you've copied that match",
                                std::to_string(G::DBM_COPY_COUNT_MAXIMUM) +
                                    " times! Please create a new one!");
                      break;
                  default:
                      cF::UN(CN, "cbGo", 11, reply.Code());
                  }
              });
}

void cSC_Matches_List::Go(bool bForce, std::function<void(const MatchList&)> cbApp, int nCID) {
    // Resetting the counter makes this request look like the first one, so the server cannot
    // answer on the strength of an earlier reply.
    if (bForce) {
        g_nNRD_Join = G::NRD_FORCE_GET;
    }
    bSC::Send(nCID, bSC::Data().U16(g_nNRD_Join), [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        // Starting from the last list means that a reply without a list part still hands the
        // caller the known matches, with `bList` false to say that they are unchanged.
        MatchList list = g_oLastList;
        ReadList(reply.Data(), list);
        // A damaged reply is dropped before the stored list is touched, and the callback does not
        // run.
        if (!reply.Intact()) {
            return;
        }
        if (list.bList) {
            // Only the matches are carried over. Storing the flags or the invitation as well would
            // make an old invitation show up again in later replies.
            g_oLastList.matches = list.matches;
        }
        reply.CallBack({"cSC_Matches_List"}, cbApp, list);
    });
}

void cSC_Matches_Ignore::Go(Callback cbApp, int nCID, const std::string& szMatch) {
    bSC::Send(nCID, bSC::Data().MyString(szMatch), [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        reply.CallBack({"cSC_Matches_Ignore"}, cbApp);
    });
}

void cSC_Matches_RemoveAll::Go(Callback cbApp, int nCID) {
    bSC::Send(nCID, [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        reply.CallBack({"cSC_Matches_RemoveAll"}, cbApp);
    });
}

void cSC_Matches_Join::Go(std::function<void(const JoinRefusal&)> cbApp, int nCID,
                          const std::string& szMatch, const std::string& szFirst,
                          bool bJoinRemove) {
    static constexpr std::string_view CN = "cSC_Matches_Join";
    bSC::Send(nCID, bSC::Data().MyString(szMatch).MyString(szFirst).MB(bJoinRemove),
              [cbApp = std::move(cbApp)](bSC::Reply& reply) {
                  // Starts with every flag false, which is how success is reported. Each case
                  // below sets at most one flag.
                  JoinRefusal refusal;
                  switch (reply.Code()) {
                  case RC::OKAY:
                      refusal.bIncorrect = reply.Data().MB();
                      // The two names are in the reply only when this flag is true, so they must
                      // not be read otherwise.
                      if (refusal.bIncorrect) {
                          refusal.szCorrect_App = reply.Data().MyString();
                          refusal.szCorrect_Section = reply.Data().MyString();
                      }
                      break;
                  case RC::FBM:
                      refusal.bGone = true;
                      break;
                  case RC::FULL:
                      refusal.bFull = true;
                      break;
                  case RC::JOIN_MATCH_BAD:
                      refusal.bBad = true;
                      break;
                  default:
                      cF::UN(CN, "cbGo", 11, reply.Code());
                      // An unknown code returns here, because falling through would hand the
                      // caller an untouched `refusal` that reads as a successful join.
                      return;
                  }
                  reply.CallBack({CN}, cbApp, refusal);
              });
}

void cSC_QX_Knockout_Create::Go(std::function<void(bool, const std::string&)> cbApp,
                                const KnockoutSettings& settings, const std::string& szFirst) {
    static constexpr std::string_view CN = "cSC_QX_Knockout_Create";
    // The order of these calls is the order of the fields on the wire. The date is created at the
    // time of sending.
    ElementWriter& data = bSC::Data()
                              .U8(settings.nPlayers)
                              .U8(settings.nDifficulty)
                              .U8(settings.nPractices)
                              .MB(settings.bIncludeYou)
                              .MyString(settings.szDescription)
                              .MyString(szFirst)
                              .BE(cDateTime::Create());
    bSC::Send(CID::QX_KNOCKOUT_CREATE, data, [cbApp = std::move(cbApp)](bSC::Reply& reply) {
        switch (reply.Code()) {
        case RC::OKAY: {
            // The flag is not used, but it must be read to move on to the code that follows it.
            reply.Data().MB();
            const std::string code = reply.Data().MyString();
            reply.CallBack({CN}, cbApp, false, code);
            break;
        }
        case RC::REQUEST_LIMIT:
            // The limit is reported through the callback with an empty code, so the caller must
            // test the flag before using the code.
            reply.CallBack({CN}, cbApp, true, std::string());
            break;
        default:
            cF::UN(CN, "cbGo", 11, reply.Code());
        }
    });
}

}  // namespace quorvex
