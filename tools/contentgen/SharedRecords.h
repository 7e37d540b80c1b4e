#pragma once
// A sprite's repeated drawing records made one object each before the sprite is written.
//
// A sprite holds tens of thousands of limb poses, placement matrices and draw-list entries, but most
// of them repeat: the same pose of a slot recurs across the frames of an action and across actions.
// Held by one object, a repeated record is written once and then as an AMF3 object reference, so the
// game inflates and decodes each distinct record once and keeps one copy of it. This is sound
// because the game never changes a pose, a matrix or a draw entry of a read sprite in place (the one
// place that moves matrices, the crop of a frame drawn without a stored crop box, replaces them).
namespace Data {
class Spt;
}

namespace contentgen {

// Records are the same when every stored member is (numbers bit for bit, members that are records
// by identity after those have been shared). Members the writer does not store do not count.
void shareRepeatedRecords(Data::Spt& spt);

}  // namespace contentgen
