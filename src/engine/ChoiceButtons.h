#pragma once

#include <array>
#include <string>

// The five buttons of a choice prompt, left to right: whether each is enabled and its label.
struct ChoiceButtons {
    std::array<bool, 5> m_arrEnabled{};
    std::array<std::string, 5> m_arrLabels;
};
