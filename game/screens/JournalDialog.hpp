#pragma once
// JournalDialog: the player's quest book, an open book of two pages with three quests a page. It
// shows the quests in progress (story quests, then accepted guild jobs) or the completed ones,
// newest first, and a quest's hint when its entry is clicked. The lists are read from the saved
// state at every rebuild, so they follow quest changes made while the book was closed. Opening it
// takes away the mark that accepting a guild job puts on the journal button.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "game/progression/Quest.hpp"
#include "game/scene/MyDialog.hpp"

class JournalDialog : public eng::ComponentT<JournalDialog, MyDialog> {
public:
    enum class Mode : int { Active = 0, Completed = 1 };

    static constexpr int NUMBER_PER_PAGE = 6;
    static constexpr int NUMBER_PER_SIDE = 3;
    static constexpr float TAG_Y_SELECTED = -170;
    static constexpr float TAG_Y_OTHER = -130;
    static constexpr float TAG_REFRESH_DELAY = 0.3f;

    eng::Ref<eng::GameObject> lblPageNum1, lblPageNum2;
    eng::Ref<eng::GameObject> btnPrevPage, btnNextPage;
    eng::Ref<eng::GameObject> btnTag1, btnTag2;
    eng::Ref<eng::GameObject> popInfo;
    Mode mode = Mode::Active;
    eng::Ref<eng::GameObject> selectedBlock;
    std::vector<QuestPtr> dataList;
    std::vector<QuestPtr> remainDataList;
    int pageIndex = 0;

    void onCreate() override;
    void visitRefs(const eng::RefVisitor& v) override;

    bool show() override;
    using MyDialog::show;
    void doClickBlock(int index) override;

    void updateDisplay();
    void initQuestBlocks();
    void updatePageNumber();
    void updatePrevNextButtons();
    void updateTagButtons();
    int getTotalPages() const;
    void showPopInfo(eng::GameObject* block, const std::optional<std::string>& text);
    void hidePopInfo();

    // ---- Buttons.
    void doSwitchMode(int index);
    void doPrevPage();
    void doNextPage();

    // ---- The list-row pattern.
    BlockItem takeNextBlockItem() override;
    void fillBlock(eng::GameObject& block, int index) override;
    eng::Vec2 blockPosition(int index) const override;

    ENG_MESSAGES(JournalDialog, MyDialog, ENG_MSG(doSwitchMode), ENG_MSG(doPrevPage), ENG_MSG(doNextPage))

private:
    // The spread's entries made one by one (or none), without the empty message.
    void rebuildBlocksQuietly();
    QuestPtr building_;
};
