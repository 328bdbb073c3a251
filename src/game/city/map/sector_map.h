// The sector map that the play button opens: a button for each location, and a column of buttons beside it.
// It has the city make room for it, and puts the city back when it leaves the stage.
#pragma once

#include <map>
#include <vector>

#include "display/sprite.h"

namespace apsis {

class LocationSpot;
class MainCity;

class SectorMap : public UISprite {
public:
    // A map that the player has not asked for is in place at once.
    static void open(MainCity& city, bool manually);
    // Null while the map is closed.
    static Ref<SectorMap> current();
    // Null too for a location that is not on the map, or not yet.
    static Ref<LocationSpot> spotOf(int location);

    explicit SectorMap(MainCity& city);
    ~SectorMap() override;

    void initLocation(int new_location, bool animated);

    std::map<int, Ref<LocationSpot>> bt_starts_uis;
    bool skip_mapclose_animation = false;

private:
    void addLocations(bool manually);
    void onClosed();

    Weak<MainCity> city_;
    const bool is_animated_;
    const int battles_fought_;
    std::vector<Ref<UISprite>> side_buttons_;
};

}  // namespace apsis
