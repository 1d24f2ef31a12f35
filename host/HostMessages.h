// The texts of the coded messages that the host keeps in table `error`.
#pragma once

#include <vector>

namespace host {

struct Message {
    const char *code;   // four digits
    const char *text;   // "|" marks a line break
};

const std::vector<Message> &messageTexts();

} // namespace host
