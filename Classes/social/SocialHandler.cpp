#include "social/SocialHandler.h"

SocialHandler* SocialHandler::share() {
  static SocialHandler handler;
  return &handler;
}
