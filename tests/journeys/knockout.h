#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "foundation/scores.h"
#include "knockout/match_screen.h"
#include "knockout/match_state.h"
#include "knockout/scoreboard.h"
#include "protocol/command_ids.h"
#include "protocol/element_writer.h"
#include "screen/windows.h"
#include "support/account_requests.h"
#include "support/game_client.h"
#include "support/player.h"
#include "support/server_client.h"

// What the journeys through knockout matches share: the game's own player, who plays by taps, and
// classmates on devices of their own, who send the commands themselves.
namespace quorvex::test {

inline constexpr char kPassword[] = "pink-otter";

inline std::string EmailOf(const std::string& name) {
    return name + "@school.example";
}

/// Logs in by taps, as a player who has registered already.
inline void LogInByTaps(Journey& game, const std::string& name) {
    game.Tap("Home");
    game.Tap("Login");
    game.Fill(0, EmailOf(name));
    game.Fill(1, kPassword);
    for (const ui::Component* component : game.FindAll("Login")) {
        if (component->HasTapHandler()) {
            game.Tap(*component);
            return;
        }
    }
    ADD_FAILURE() << "No Login button " << game;
}

/// Registers the game's player on the server, and logs in by taps.
inline void LogInAs(Journey& game, const std::string& name) {
    ServerClient device(game.ServerPort());
    device.Introduce();
    Register(device, {.email = EmailOf(name), .password = kPassword, .firstName = name});
    LogInByTaps(game, name);
}

/// From any screen with the title bar.
inline void OpenMatches(Journey& game) {
    game.Tap("Home");
    game.Tap("Start");
    game.Tap("Multiplayer");
    game.Tap("Go");
}

/// Creates a match on the form with the defaults but for these, and returns its code as shown.
inline std::string CreateMatch(Journey& game, const std::string& description,
                               const std::string& players = "5") {
    game.Tap("Create");
    game.Fill(0, description);
    if (players != "5") {
        game.Tap("5");
        game.Tap(players);
    }
    game.Tap("Create");
    const std::vector<std::string> texts = game.Texts();
    const auto label = std::ranges::find(texts, "Join Code:");
    if (label == texts.end() || std::next(label) == texts.end()) {
        ADD_FAILURE() << "No code " << game;
        return {};
    }
    std::string code = *std::next(label);
    std::erase(code, ' ');
    return code;
}

/// Taps the topmost button with that caption, and not a title or a button under a dialog.
inline void TapTopButton(Journey& game, const std::string& caption) {
    const ui::Component* top = nullptr;
    for (const ui::Component* component : game.FindAll(caption)) {
        if (component->HasTapHandler()) {
            top = component;
        }
    }
    ASSERT_NE(top, nullptr) << "No button \"" << caption << "\" " << game;
    game.Tap(*top);
}

inline void Acknowledge(Journey& game, const std::string& message) {
    EXPECT_TRUE(game.Shows(message)) << "No \"" << message << "\" " << game;
    game.Tap("Okay");
}

/// Opens the join screen from the list, and joins with what is typed.
inline void JoinByCode(Journey& game, const std::string& typed) {
    if (!game.Shows("Join Code")) {
        OpenMatches(game);
        TapTopButton(game, "Join");
    }
    game.Fill(0, typed);
    TapTopButton(game, "Join");
}

/// The game's match page.
inline const QX_Knockout_Match& MatchPage() {
    return dynamic_cast<const QX_Knockout_Match&>(*cW::Get(W::QX_KNOCKOUT_MATCH));
}

/// One row of the scoreboard as shown.
struct ShownRow {
    std::string name;
    std::string score;
    /// "out", "winner" or "".
    std::string mark;

    bool operator==(const ShownRow&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
        return out << row.name << " " << row.score << " " << row.mark;
    }
};

/// The scoreboard's rows on view, best first.
inline std::vector<ShownRow> Scoreboard() {
    std::vector<ShownRow> rows;
    const Match_Scores& scores = MatchPage().Scoreboard().Scores();
    if (scores.Group() < 0) {
        return rows;
    }
    for (const Match_Scores_Item* slot : scores.Slots(scores.Group())) {
        if (slot->Visible()) {
            const ui::Colour colour = slot->Name().TextColour();
            rows.push_back({slot->Name().Text(), slot->ScoreText().Text(),
                            colour == ui::Colour(G::DBM_KNOCKOUT_OUT)      ? "out"
                            : colour == ui::Colour(G::DBM_KNOCKOUT_WINNER) ? "winner"
                                                                           : ""});
        }
    }
    return rows;
}

/// One round of a copy of the match, as the match page would show it: the winner only in a decided
/// final, the out mark wherever the ranking finds one.
inline std::vector<ShownRow> BoardOf(const cSC_Knockout_Match& match, int round,
                                     const std::vector<std::string>& names) {
    const MatchRound shown = match.Round(round);
    cSort_Match_Scores ranking;
    ranking.Load(shown.entries);
    std::vector<ShownRow> rows;
    for (int rank = 0; rank < ranking.Count(); ++rank) {
        const int player = ranking.Player(rank);
        const int score = ranking.Score(rank);
        rows.push_back({names.at(player), score == 0 ? "-" : cScore::Format(score),
                        ranking.Winner(shown.IsDecidedFinal(), player) ? "winner"
                        : ranking.Out(true, player)                    ? "out"
                                                                       : ""});
    }
    return rows;
}

/// The names on the scoreboard, best first.
inline std::vector<std::string> Ranking() {
    std::vector<std::string> names;
    for (const ShownRow& row : Scoreboard()) {
        names.push_back(row.name);
    }
    return names;
}

/// What the server tells one player about a match.
struct Standing {
    int status = 0;
    int round = 0;
    int rounds = 0;
};

/// A classmate, registered on a device of their own, who joins and plays by commands.
class Classmate {
public:
    Classmate(Journey& game, std::string name)
        : name_(std::move(name)), device_(game.ServerPort()) {
        device_.Introduce();
        Register(device_, {.email = EmailOf(name_), .password = kPassword, .firstName = name_});
    }

    int Join(const std::string& code, bool fromInvitation = false) {
        return device_
            .Call(CID::QX_KNOCKOUT_JOIN,
                  ElementWriter().MyString(code).MyString(name_).MB(fromInvitation).Close())
            .returnCode;
    }

    /// Creates a match of five that this classmate plays in, and returns its code.
    std::string Create(const std::string& description) {
        const Bytes now = ElementWriter().U8(29).U8(11).U8(26).U8(9).U8(30).Close();
        CommandReply reply = device_.Call(CID::QX_KNOCKOUT_CREATE, ElementWriter()
                                                                       .U8(0)
                                                                       .U8(0)
                                                                       .U8(1)
                                                                       .MB(true)
                                                                       .MyString(description)
                                                                       .MyString(name_)
                                                                       .BE(now)
                                                                       .Close());
        reply.data.MB();
        return reply.data.MyString();
    }

    /// Copies a match that this classmate created, and returns the copy's code.
    std::string Copy(const std::string& code) {
        return device_
            .Call(CID::QX_KNOCKOUT_COPY, ElementWriter().MyString(code).MyString(name_).Close())
            .data.MyString();
    }

    /// Plays the round's game, or a practice game.
    UploadResult Play(const std::string& code, int rightCount, bool practice = false,
                      int milliseconds = 20'000) {
        return GameClient(device_).Play(kKnockoutGames,
                                        ElementWriter().MyString(code).MB(practice).Close(),
                                        rightCount, milliseconds);
    }

    /// Polls as the match page does, for what `copy` lacks, and merges the reply into it.
    void Follow(const std::string& code, cSC_Knockout_Match& copy) {
        copy.Match(device_.userId, code);
        ElementWriter request;
        copy.WriteRequest(request);
        CommandReply reply = device_.Call(CID::QX_KNOCKOUT_MATCH, request.Close());
        EXPECT_TRUE(reply.Okay()) << name_;
        EXPECT_TRUE(copy.RD(reply.data)) << name_;
    }

    /// After the server has been restarted.
    void Reconnect() { device_.Reconnect(); }

    /// Has the round's game handed out and fetched, to be finished by `Upload`.
    ServedGame Start(const std::string& code) {
        return GameClient(device_).Start(kKnockoutGames,
                                         ElementWriter().MyString(code).MB(false).Close());
    }

    UploadResult Upload(const ServedGame& game, int rightCount, int milliseconds = 20'000) {
        return GameClient(device_).Upload(game, rightCount, milliseconds);
    }

    /// The whole match afresh, as the server sees it for this player.
    Standing Poll(const std::string& code) {
        CommandReply reply = device_.Call(
            CID::QX_KNOCKOUT_MATCH, ElementWriter().MyString(code).U8(99).U16(0).U16(0).Close());
        ElementReader& data = reply.data;
        data.U8();
        data.MyString();
        data.U8();
        data.MB();
        for (int names = data.U8(); names > 0; --names) {
            data.MyString();
        }
        data.U16();
        data.MB();
        data.U16();
        Standing standing;
        standing.rounds = data.U8();
        if (data.MB()) {
            data.U8();
            standing.status = data.U8();
            standing.round = data.U8();
        }
        return standing;
    }

    ServerClient& Device() { return device_; }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    ServerClient device_;
};

}  // namespace quorvex::test
