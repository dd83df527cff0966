#pragma once

// Answer codes of a five-button choice, by button position.
inline constexpr int ANSWER_CANCEL = 0;
inline constexpr int ANSWER_YES = 1;
inline constexpr int ANSWER_YES_ALL = 2;
inline constexpr int ANSWER_NO = 3;
inline constexpr int ANSWER_NO_ALL = 4;

// Icon resource ids of the boxes.
inline constexpr int IDI_BOX_EXCLAMATION = 201;
inline constexpr int IDI_BOX_QUESTION = 202;

// The answer each of the five choice buttons gives, by position from the left.
inline constexpr int CHOICE_ANSWERS[5] = {ANSWER_YES, ANSWER_YES_ALL, ANSWER_CANCEL, ANSWER_NO,
                                          ANSWER_NO_ALL};
