#pragma once
// The avatar composer: seven stacked picture layers, each showing one sprite of a fixed table of resource paths,
// stepped by arrow buttons with wrap-around (the back hair moves with the hair). Confirming copies the indexes into
// the shared module state and records "Chose". Loads the last confirmed avatar before its first frame.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Visuals.h"

#include <string>
#include <vector>

class AvatarImageLoader : public platform::Component {
public:
    platform::Image* upperBodyImageContainer = nullptr;
    platform::Image* hairImageContainer = nullptr;
    platform::Image* backHairImageContainer = nullptr;
    platform::Image* expressionImageContainer = nullptr;
    platform::Image* glassesImageContainer = nullptr;
    platform::Image* trousersImageContainer = nullptr;
    platform::Image* shoesImageContainer = nullptr;

    int currentUpperBodyIndex = 0;
    int currentHairIndex = 0;
    int currentBackHairIndex = 0;
    int currentExpressionIndex = 0;
    int currentGlassesIndex = 0;
    int currentTrousersIndex = 0;
    int currentShoesIndex = 0;

    int upperBodySpriteCount = 0;
    int hairSpriteCount = 0;
    int backHairSpriteCount = 0;
    int expressionSpriteCount = 0;
    int glassesSpriteCount = 0;
    int trousersSpriteCount = 0;
    int shoesSpriteCount = 0;

    void Start() override;

    void OnLeftArrowClick(std::string bodyPart);
    void OnRightArrowClick(std::string bodyPart);
    void UpdateAvatarImages(std::string bodyPart, int direction);

    platform::Sprite LoadUpperBodySprite(int direction);
    platform::Sprite LoadHairSprite(int direction);
    platform::Sprite LoadBackHairSprite(int direction);
    platform::Sprite LoadExpressionSprite(int direction);
    platform::Sprite LoadGlassesSprite(int direction);
    platform::Sprite LoadTrousersSprite(int direction);
    platform::Sprite LoadShoesSprite(int direction);

    void UpdateModIndexes();

    // The sprite tables: resource paths such as "Images/Avatar/UpperBody/Black/1", by index.
    static const std::vector<std::string>& UpperBodyTable();
    static const std::vector<std::string>& HairTable();
    static const std::vector<std::string>& BackHairTable();
    static const std::vector<std::string>& ExpressionTable();
    static const std::vector<std::string>& GlassesTable();
    static const std::vector<std::string>& TrousersTable();
    static const std::vector<std::string>& ShoesTable();
    // The asset file of a resource path: the first folder in lower case, ".svg" (or ".png" where only that exists).
    static std::string SpriteFile(const std::string& resourcePath);

private:
    platform::Sprite Load(const std::vector<std::string>& table, int& count, int& index, int direction);
    static void Show(platform::Image* layer, const platform::Sprite& sprite, const char* field);
};
