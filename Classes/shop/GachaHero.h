#pragma once

class Card;
class HeroRarity;
namespace engine {
class ImageTapItem;
class Node;
}  // namespace engine

// What the gacha's hero dialogs show of a drawn card: name and title (an NPC card by its row's skin, else left
// as they were), the rarity widgets and the big picture.
namespace gacha_hero {

void showNameAndTitle(const Card& card, engine::Node* name, engine::Node* title);
void showRarity(const Card& card, HeroRarity* widget);
void showImage(const Card& card, engine::ImageTapItem* image);

}  // namespace gacha_hero
