#pragma once

#include <string>

#include "foundation/fault.h"
#include "screen/controls.h"

// What the Contact and Support forms share.
namespace quorvex {

/// Sends a message to support, and calls back once the server has accepted it. If it is too long
/// or the server refuses it, the player is told so instead.
void SendSupportRequest(const std::string& szName, const std::string& szEmail,
                        const std::string& szMessage, Callback accepted);

/// False for a blank field, which gets the focus while the player is told that it is required.
bool CheckFilledIn(ui::TextField& field, const std::string& name);

/// A row of a form: the label, in a column of that width, before the field.
Node<ui::Box> FormRow(const std::string& label, double labelWidth, Node<ui::Component> field);

}  // namespace quorvex
