#pragma once

#include <memory>

namespace engine {
class Node;
}
class UserModel;

// The road of a fight refused for want of PvP energy (plunder, revenge): the out-of-energy dialog on the host,
// whose buy opens the PvP refill and whose use opens the usable items, each on the host.
namespace pvp_energy_road {

void showOutOfPvpEnergy(engine::Node* host, const std::shared_ptr<UserModel>& userModel);
// The explore screen's item dialog on the host.
void popItemsUI(engine::Node* host);

}  // namespace pvp_energy_road
