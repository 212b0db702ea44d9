#pragma once

#include <functional>
#include <memory>

namespace engine {
class Node;
class RefCounted;
}  // namespace engine
class SweepModel;
class UserModel;

// The steps the sweep confirmations share.
namespace sweep_steps {

// The out-of-energy dialog for PvE energy on the host: buy opens the refill confirmation, use the usable
// items, back closes it.
void showOutOfEnergy(engine::Node* host, const std::shared_ptr<UserModel>& userModel);
// The success animation on the host, then the result list of the model's last sweep (campaign rows or cave
// rows).
void showSweepResult(engine::Node* host, const std::shared_ptr<SweepModel>& model, bool campaign);

// Observes, for the owner, the five notices a sweep confirmation follows: a sweep that went through (swept), one
// that failed and a failed refill (their text in the message box), and the role or energy changing (refresh).
void observeSweepNotices(engine::RefCounted* owner, std::function<void()> swept, std::function<void()> refresh);

}  // namespace sweep_steps
