#pragma once

// Answer codes of a five-button choice, by button position.
enum AnswerCode : int {
    ANSWER_CANCEL = 0,
    ANSWER_YES = 1,
    ANSWER_YES_ALL = 2,
    ANSWER_NO = 3,
    ANSWER_NO_ALL = 4,
};

// Icon resource ids of the boxes.
enum BoxIcon : int {
    IDI_BOX_EXCLAMATION = 201,
    IDI_BOX_QUESTION = 202,
};

// The answer each of the five choice buttons gives, by position from the left.
inline constexpr AnswerCode CHOICE_ANSWERS[5] = {ANSWER_YES, ANSWER_YES_ALL, ANSWER_CANCEL, ANSWER_NO,
                                                 ANSWER_NO_ALL};
