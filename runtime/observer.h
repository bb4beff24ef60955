// What a battle tells as it goes: the deal, every line of commentary, every die roll and what it
// decided, every pursuit. The engine reports to an observer; the observer only listens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class BattleObserver {
  public:
    virtual ~BattleObserver() = default;
    // A new battle begins (Draw or Clear): what was told before is over.
    virtual void Restart() = 0;
    virtual void Told(std::string_view line) = 0;
};

// Keeps the lines told since the last restart, and calls `changed` after each change.
class LogBook : public BattleObserver {
  public:
    void Restart() override {
        lines_.clear();
        Changed();
    }
    void Told(std::string_view line) override {
        lines_.emplace_back(line);
        Changed();
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    // The whole log as plain text, one line per entry.
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_) {
            text += line;
            text += '\n';
        }
        return text;
    }
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

  private:
    void Changed() {
        if (changed_) {
            changed_();
        }
    }

    std::vector<std::string> lines_;
    std::function<void()> changed_;
};

}  // namespace runtime
