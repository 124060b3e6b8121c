#pragma once
// What a picture camera draws and from where: its subjects' meshes (with its shown, hidden
// and swapped pieces), and a view that frames its focus.
#include <unordered_set>
#include <vector>

#include "engine/graphics/picture_camera.h"
#include "render/camera_view.h"
#include "render/scene_draw_list.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace render {

// The active picture cameras, in creation order.
std::vector<const engine::PictureCamera*> PictureCameras(engine::World& world);

// The subjects of every picture camera of the world, active or not: the main view leaves
// them out.
std::unordered_set<const engine::GameObject*> PictureSubjects(engine::World& world);

SceneDrawList CollectPictureScene(const engine::PictureCamera& camera);

// Looks along the camera's direction at the focus's bounds, from far enough away that
// their sphere fills the camera's share of the height.
CameraView FramePicture(const engine::PictureCamera& camera);

}  // namespace render
