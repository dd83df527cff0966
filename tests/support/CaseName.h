#pragma once

#include <gtest/gtest.h>
#include <string>

// Names a test of a case table after the case's m_pszCase.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.m_pszCase;
    }
};
