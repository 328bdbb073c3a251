// The groups that the city is made of, from the bottom up. The map moves some of them aside while it is open.
// Part of `MainCity`.
#pragma once

#include "base/ref.h"

namespace apsis {

class UISprite;

struct CityLayers {
    Ref<UISprite> bg_main;
    Ref<UISprite> bg_anima_mapsol;    // The sun and the station behind the map.
    Ref<UISprite> bg_anima_cbuttons;  // Holds the city's picture,
    Ref<UISprite> bg_city_fg;         // on which the ships fly.
    Ref<UISprite> bg_station_spr;
    Ref<UISprite> bg_anima_users;      // The players who are online,
    Ref<UISprite> bg_users_effs;       // and their trails.
    Ref<UISprite> bg_map_stops;        // Holds the map.
    Ref<UISprite> bg_anima_lbuttons;   // The capsule panel.
    Ref<UISprite> bg_anima_cbuttons2;  // The play button.
    Ref<UISprite> bg_anima_rtbuttons;  // The station button and the week rating.
    Ref<UISprite> bg_anima_rbuttons;   // The building-site and crystal-sale buttons.

    void buildLayers(UISprite& screen);
    // Changes to the map's layout or back, at once when `seconds` is 0.
    void arrangeForMap(bool open, double seconds);
};

}  // namespace apsis
