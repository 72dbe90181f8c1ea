#include "engine/runtime/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Add<Transform>("Transform");
    types.Add<Behaviour>("Behaviour");
    // Each subsystem registers its components here, in dependency order.
    types.Add<AudioSource>("AudioSource");
    types.Add<RectTransform>("RectTransform");
    types.Add<Canvas>("Canvas");
    types.Add<Graphic>("Graphic");
    types.Add<Image, Graphic>("Image");
    types.Add<Text, Graphic>("Text");
    types.Add<Selectable, Behaviour>("Selectable");
    types.Add<Button, Selectable>("Button");
    types.Add<Slider, Selectable>("Slider");
    types.Add<Joystick, Behaviour>("Joystick");
    types.Add<VideoPlayer, Behaviour>("VideoPlayer");
    types.Add<SpriteRenderer>("SpriteRenderer");
    types.Add<Rigidbody2D>("Rigidbody2D");
    types.Add<Collider2D>("Collider2D");
    types.Add<BoxCollider2D, Collider2D>("BoxCollider2D");
    types.Add<CircleCollider2D, Collider2D>("CircleCollider2D");
    types.Add<CapsuleCollider2D, Collider2D>("CapsuleCollider2D");
    types.Add<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    types.Add<EdgeCollider2D, Collider2D>("EdgeCollider2D");
    types.Add<ChainCollider2D, Collider2D>("ChainCollider2D");
    types.Add<TilemapCollider2D, Collider2D>("TilemapCollider2D");
    types.Add<PlatformEffector2D>("PlatformEffector2D");
    types.Add<Tilemap>("Tilemap");
    types.Add<Camera>("Camera");
    types.Add<FollowCamera, Behaviour>("FollowCamera");
    types.Add<ParticleSystem>("ParticleSystem");
    types.Add<Light2D>("Light2D");
    types.Add<TextMesh>("TextMesh");
    types.Add<Animator>("Animator");
    types.Add<StateMachineBehaviour>("StateMachineBehaviour");
}

}  // namespace engine
