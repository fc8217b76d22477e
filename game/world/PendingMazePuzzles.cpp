// What the puzzle slots tell the maze, until the maze scene brings its puzzle answers: a put or a
// removed piece is not judged; a used-up piece answers whether it was the last active one.
#include <vector>

#include "game/world/PuzzleObject.hpp"
#include "game/world/WorldScenes.hpp"

void MazeScene::didPutPuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId,
                                   bool bBeginning) {
    (void)questId, (void)targetAnswer, (void)revealObjId, (void)bBeginning;
}

void MazeScene::didRemovePuzzleObject(const std::string& questId, int targetAnswer, const std::string& revealObjId,
                                      bool bBeginning) {
    (void)questId, (void)targetAnswer, (void)revealObjId, (void)bBeginning;
}

bool MazeScene::didDestroyPuzzleObject(PuzzleObject* obj) {
    if (!objectLayer) return false;
    std::vector<PuzzleObject*> pieces;
    objectLayer->gameObject().collectInChildren<PuzzleObject>(pieces);
    for (PuzzleObject* p : pieces)
        if (p != obj && p->isActive() && !p->gameObject().goingAway()) return false;
    return true;
}
