/*
 * Computes the scene that both runners build from: walls, platforms and a grid of letters above
 * them. Nothing is random, so equal letter counts give equal scenes.
 */
#include "PileScene.h"

#include <cmath>

namespace bench
{

PileScene PileScene::Make(int letterCount)
{
    PileScene scene;
    scene.LetterCount = letterCount;
    // Area grows in step with the letter count: 400 letters give k = 2 and a width of 80. Heights
    // stay fixed.
    float k = std::sqrt(static_cast<float>(letterCount) / 100.0f);
    float w = 40.0f * k;
    scene.InnerWidth = w;
    scene.Statics = {
        {0.0f, -0.5f, w + 2.0f, 1.0f, 0.0f},          // floor
        {-(w / 2 + 0.5f), 50.0f, 1.0f, 100.0f, 0.0f}, // left wall
        {+(w / 2 + 0.5f), 50.0f, 1.0f, 100.0f, 0.0f}, // right wall
        {-10 * k, 6.0f, 12 * k, 0.5f, +0.20f},        {+10 * k, 6.0f, 12 * k, 0.5f, -0.20f},
        {-15 * k, 13.0f, 8 * k, 0.5f, -0.30f},        {0.0f, 13.0f, 10 * k, 0.5f, +0.10f},
        {+15 * k, 13.0f, 8 * k, 0.5f, +0.30f},        {+5 * k, 20.0f, 14 * k, 0.5f, -0.15f},
    };
    // A width of 40 gives 16 - 1 = 15 columns, centred from x = -17.5 to 17.5, clear of the walls.
    int columns = static_cast<int>(std::floor(w / 2.5f)) - 1;
    for (int i = 0; i < letterCount; ++i)
    {
        float column = static_cast<float>(i % columns);
        float row = static_cast<float>(i / columns);
        scene.Letters.push_back({2.5f * (column - static_cast<float>(columns - 1) / 2.0f), 30.0f + 2.5f * row,
                                 0.25f * static_cast<float>(i % 13)});
    }
    return scene;
}

const std::vector<PileBox>& PileScene::LetterParts()
{
    static const std::vector<PileBox> parts = {
        {-0.5f, 0.0f, 0.3f, 2.0f, 0.0f},
        {+0.5f, 0.0f, 0.3f, 2.0f, 0.0f},
        {0.0f, 0.0f, 1.0f, 0.3f, 0.0f},
    };
    return parts;
}

double PileScene::SceneSum() const
{
    double sum = 0;
    for (const LetterStart& letter : Letters)
    {
        // The cast on the first term makes the whole sum run in double.
        sum += static_cast<double>(letter.X) + letter.Y + letter.Angle;
    }
    return sum;
}

} // namespace bench
