#pragma once
// The dancer's body shapes, turned on a lathe so she reads as a smooth figure at phone size:
// a torso with hips, waist and chest, tapering limbs, an oval head with a face, satin pointe
// shoes with ribbons, and a tutu of two ruffled layers. Built once and shared by every figure;
// y is up and each shape sits where its bone expects it.
#include <memory>

#include "engine/graphics/mesh.h"

namespace art {

struct FigureShapes {
    using MeshPtr = std::shared_ptr<engine::Mesh>;
    MeshPtr torso;    // from the hips to the neck, around the spine bone
    MeshPtr leotard;  // the torso's shape a little larger, hips to chest
    MeshPtr neck;
    MeshPtr head;      // centred on its own middle
    MeshPtr face;      // eyes, cheeks and mouth in their own colours, on the head's +z side
    MeshPtr upperArm;  // each limb hangs down from its bone along -y
    MeshPtr lowerArm;  // with the hand at its end
    MeshPtr upperLeg;
    MeshPtr lowerLeg;
    MeshPtr shoe;   // from the ankle down and forward to the toe's platform, ribbons on
    MeshPtr skirt;  // the tutu at size 1: waist at the origin, hem 1.65 out
};

const FigureShapes& DancerShapes();

}  // namespace art
