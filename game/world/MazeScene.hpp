#pragma once
// MazeScene: the controller of a maze. It fixes the level of the maze's encounters and ghosts,
// judges its puzzles (by question or by pieces laid in slots), asks before the teleports its
// objects offer and, in the last maze, plays the choice of the world's end. A random maze (a maze
// of the Random_Maze zone entered through a world map's entrance) leads back to that entrance, is
// bound to the job quest of its record and is reset on its first entry after the record got a new
// quest.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Const.hpp"
#include "game/scene/BaseScene.hpp"

class PuzzleObject;
class PuzzleReceiver;
class TheEndProcessor;
class MapMaze;
class Quest;

class MazeScene : public eng::ComponentT<MazeScene, BaseScene> {
public:
    static inline MazeScene* Instance = nullptr;

    // Scene data.
    int enemyLv = 0;
    bool bHandleTheEndCond = false;
    bool bGenerateGhost = false;
    eng::Ref<eng::Transform> ghostLayer;
    int ghostNumber = 0;
    eng::Ref<eng::GameObject> entrance;
    eng::Ref<TheEndProcessor> theEndProcessor;

    // Run-time.
    bool bRandomMaze = false;
    Const::WorldEndCond worldCond = Const::WorldEndCond::Unknown;
    std::vector<eng::Ref<PuzzleObject>> tmpPuzzleObjList;

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;
    void onLeave() override;
    int initEnemies() override;
    void meetEnemy() override;
    void visitRefs(const eng::RefVisitor& v) override;

    // Untriggers the objects of the object layer and clears the fog (random mazes only).
    void resetRandomMaze();

    // Puzzle answered by question.
    void triggerAnswerRoutine(std::string questId);
    void confirmAnswerPuzzle(std::string questId);
    void confirmedProcessAnswerPuzzle(const std::string& questId);
    // The slots' news.
    void didPutPuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId, bool bBegginging);
    void didRemovePuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId,
                               bool bBegginging);
    bool didDestroyPuzzleObject(PuzzleObject* piece);
    // Asks before going to sceneName.
    void doTeleport(std::string sceneName);

    // The world's end.
    void processTheEndCond(Const::WorldEndCond cond);
    void didFinishTheEndStory();
    void showEndingResult(int index);

    ENG_MESSAGES(MazeScene, BaseScene, ENG_MSG(triggerAnswerRoutine), ENG_MSG(confirmAnswerPuzzle), ENG_MSG(doTeleport))

private:
    std::shared_ptr<MapMaze> mazeData_;
    std::shared_ptr<Quest> mazeQuest_;
    bool bPuzzleListed_ = false;
    std::vector<PuzzleReceiver*> receivers() const;
};
