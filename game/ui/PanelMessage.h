// PanelMessage: an error as an on-screen panel can hold it. A message longer than a panel's room is
// cut between characters (names in the data may be any UTF-8), with a pointer to the log, which
// keeps it whole.
#pragma once

#include <cstddef>
#include <string>

std::string PanelMessage(const std::string& error, std::size_t room);
