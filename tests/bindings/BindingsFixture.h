#pragma once

// The script system with the value bindings installed, over the script tests' fixture.
#include "bindings/ScriptBindings.h"
#include "tests/script/ScriptFixture.h"

#include <string>
#include <vector>

class BindingsFixture : public ScriptFixture
{
  protected:
    void SetUp() override
    {
        ScriptBindings::InstallValueModules();
        ScriptFixture::SetUp();
    }

    struct Case
    {
        const char* expression;
        const char* result;
    };

    /// Evaluates every expression and compares its tostring() with the expected text.
    void ExpectCases(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(c.result, Eval(c.expression));
        }
    }

    /// Runs code that must fail and answers its error message.
    std::string ErrorOf(const std::string& code)
    {
        EXPECT_FALSE(Run(code)) << code;
        return m_error;
    }
};
