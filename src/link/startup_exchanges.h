#pragma once

#include "foundation/fault.h"

namespace quorvex {

/// Brings the link up: looks a game server up and verifies it, then takes the scrambling tables
/// and the user from local state or, failing that, from the server. A step that fails raises its
/// alert, and `cbReady` is not called.
void StartServerLink(Callback cbReady);

/// The address lookup. Each run takes the next listed server that has not had its turn.
namespace cSC_IPM {

/// Drops whatever the link was doing, and goes on to verify the chosen server.
void Start(Callback cbVerify);

}  // namespace cSC_IPM

/// The greeting by which the game makes sure that it talks to a game server.
namespace cSC_Verify {

/// With `bIPM`, looks the server up first. Calls back only if it passes.
void Go(Callback cbVerify, bool bIPM = true);

}  // namespace cSC_Verify

/// Fetches scrambling tables, puts them in force and stores them.
namespace cSC_SSL {

void Get(Callback cbApp);

}  // namespace cSC_SSL

/// Fetches a new temporary identity, which replaces the current one and the stored user.
namespace cSC_UT_Add {

/// The callback may be empty.
void Go(Callback cbApp);

}  // namespace cSC_UT_Add

}  // namespace quorvex
