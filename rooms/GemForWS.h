#pragma once
// One gem of the module as the teacher's device sends it to the room server: the gem, its location and its gem area
// (serialised with the keys in this order).

struct GemForWS {
    int id = 0;
    int locationId = 0;
    int gemInteractibleAreaId = 0;

    GemForWS() = default;
    GemForWS(int id_, int locationId_, int gemInteractibleAreaId_)
        : id(id_), locationId(locationId_), gemInteractibleAreaId(gemInteractibleAreaId_) {}
    friend bool operator==(const GemForWS&, const GemForWS&) = default;
};
