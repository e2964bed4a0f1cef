/*
 * Turns each call into one line of text, kept in call order, and sends no reply, so a test
 * compares the lines and posts the replies itself.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/IActivity.h"

namespace Game::Tidewend::Testing {

// An activity that notes every call as "Method(arg, arg)" and answers nothing.
class RecordingActivity : public Halvane::IActivity {
  public:
    std::vector<std::string> Calls;

    bool Call(const std::string& rMethod, const std::vector<Halvane::ActivityArg>& rArgs) override {
        std::string line = rMethod + "(";
        for (size_t i = 0; i < rArgs.size(); ++i) {
            if (i > 0)
                line += ", ";
            // An empty text leaves the bare separator, as in "ShowInteractionAd(, 0)".
            if (const auto* text = std::get_if<std::string>(&rArgs[i]))
                line += *text;
            else
                line += std::to_string(std::get<int32_t>(rArgs[i]));
        }
        Calls.push_back(line + ")");
        return true;
    }
};

}  // namespace Game::Tidewend::Testing
