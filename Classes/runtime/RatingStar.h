#pragma once

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// A rating of up to three stars, shown at once or revealed star by star with the timelines "star1" to "star3".
// Its layout has the stars as children tagged 1 to 3, each with its picture as the child tagged 1.
class RatingStar : public engine::InputLayer, public engine::MemberBinder, public engine::LayoutLoaded {
 public:
  static constexpr int kStars = 3;
  static RatingStar* create();

  // The rating becomes n, at most 3. Without animation each star's picture shows when n reaches it; with it,
  // the stars are revealed one after another and cb (retained meanwhile) runs after the last.
  void setRating(int n, bool animate, CallbackHelper* cb);
  // Reveals star i and then the next ones; past the rating runs cb at once and releases it.
  void playStar(int i, CallbackHelper* cb);
  int rating() const { return _rating; }

  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}

 private:
  int _rating = 0;
};

class RatingStarLoader : public NodeLoader<RatingStarLoader, RatingStar, engine::LayerBuilder> {};
