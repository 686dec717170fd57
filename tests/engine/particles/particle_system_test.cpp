/*
 * Runs particle systems as nodes of a live scene and checks where their particles go, when a
 * finished system leaves, how textures are found and what is refused. The fixture writes a small
 * image and a plist into a test package and gives the Director a fresh scene. Tests advance time
 * with steps and then ask the system itself, or count the quads that a visit of the scene puts
 * into a queue. The expected counts rely on fixed steps of a sixtieth of a second, in which a rate
 * of 60 gives one particle per step.
 */
#include "engine/particles/particle_system.h"

#include "engine/director.h"
#include "engine/render/command_queue.h"
#include "engine/render/render_fixture.h"

namespace engine::test {
namespace {

// At 60 per second the six particles take exactly the 0.1 s of the duration. The texture name has
// no folder, so it must be looked up relative to the plist.
constexpr const char* kBurst = R"(<plist version="1.0"><dict>
  <key>maxParticles</key><integer>6</integer>
  <key>duration</key><real>0.1</real>
  <key>emissionRate</key><real>60</real>
  <key>particleLifespan</key><real>0.5</real>
  <key>startParticleSize</key><real>8</real>
  <key>textureFileName</key><string>dot.png</string>
</dict></plist>)";

class ParticleSystemTest : public PackageTest {
 protected:
  // The package comes first because the two files are written into it, and the Director is reset
  // so that nothing carries over from an earlier test.
  void SetUp() override {
    PackageTest::SetUp();
    Director::reset();
    Director::get().setDesignResolution({720, 1280}, FitPolicy::ShowAll);
    Director::get().runWithScene(Scene::create());
    writeImage("fx/dot.png", Image::filled(8, 8, {255, 255, 255, 255}));
    writeFile("fx/burst.plist", kBurst);
  }
  // The reverse of SetUp: the scene and its systems go while the package still stands.
  void TearDown() override {
    Director::reset();
    PackageTest::TearDown();
  }
  Scene& scene() { return *Director::get().scene(); }
  static void steps(int n) { Director::get().steps(n); }
  // The quads the scene draws this frame.
  std::size_t drawnQuads() {
    CommandQueue queue;
    queue.reset({0, 0, 720, 1280});
    scene().visit(queue, {}, 255);
    queue.finish();
    // A quad has four vertices, however the queue batches them.
    return queue.vertices().size() / 4;
  }
};

// Still particles, one per step, that live long enough to watch.
ParticleConfig stillParticles() {
  ParticleConfig c;
  c.maxParticles = 100;
  c.emissionRate = 60;
  c.life = 100;
  c.speed = 0;
  return c;
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhatLiveParticlesFollow) {
  struct Case {
    PositionType type;
    Vec2 expected;  // the first particle after the emitter moved 100 right and its parent 1000 right
  };
  const Case cases[] = {
      {PositionType::Free, {150, 50}},       // stays where it was let go
      {PositionType::Relative, {1150, 50}},  // rides with the parent only
      {PositionType::Grouped, {1250, 50}},   // rides with the emitter
  };
  for (const Case& c : cases) {
    Node* parent = scene().addChild(Node::create());
    // Parent at 100 plus system at 50 puts the emitter at x 150, where the first particle appears.
    parent->setPosition(100, 0);
    ParticleConfig config = stillParticles();
    config.positionType = c.type;
    ParticleSystem* system = parent->addChild(ParticleSystem::create(config));
    system->setPosition(50, 50);
    steps(1);
    ASSERT_EQ(system->particleCount(), 1);
    EXPECT_EQ(system->particleWorldPosition(0), (Vec2{150, 50}));
    system->setPosition(150, 50);
    parent->setPosition(1100, 0);
    steps(1);
    // The emitter is now at 1100 + 150 = 1250. A Free particle stays at 150, a Relative one keeps
    // its 50 within the parent and lands at 1100 + 50 = 1150, and a Grouped one follows the
    // emitter to 1250.
    EXPECT_EQ(system->particleWorldPosition(0), c.expected) << static_cast<int>(c.type);
    EXPECT_EQ(system->particleWorldPosition(1), (Vec2{1250, 50}));  // the newest starts at the emitter
    // Otherwise this system would go on running during the next case.
    parent->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, AFinishedSystemRemovesItselfOnlyWhenAsked) {
  auto make = [&](bool autoRemove) {
    auto s = ParticleSystem::create("fx/burst.plist");
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this lambda
    // has to return one.
    EXPECT_TRUE(s);
    s->setAutoRemoveOnFinish(autoRemove);
    // A handle, since a plain pointer to the system that removes itself would dangle.
    return Handle<ParticleSystem>(scene().addChild(std::move(s)));
  };
  Handle<ParticleSystem> removing = make(true), staying = make(false);
  steps(6);  // 0.1 s: all six emitted, emission over
  EXPECT_FALSE(removing->isActive());
  EXPECT_EQ(removing->particleCount(), 6);
  // Two systems with six particles each.
  EXPECT_EQ(drawnQuads(), 12u);
  steps(24);  // 0.5 s: the first have gone, the last not yet
  EXPECT_TRUE(removing);
  // The last particle comes in step 6 and lives about 30 steps, so it is gone by step 38, and the
  // removing system with it.
  steps(8);
  EXPECT_FALSE(removing);
  ASSERT_TRUE(staying);
  EXPECT_EQ(staying->particleCount(), 0);
  // A system that stayed can be started again, and emission begins anew with one particle per
  // step.
  staying->resetSystem();
  steps(3);
  EXPECT_EQ(staying->particleCount(), 3);
}

TEST_F(ParticleSystemTest, FilesAndParsedDescriptionsFindTheirTexture) {
  auto fromFile = ParticleSystem::create("fx/burst.plist");
  ASSERT_TRUE(fromFile);
  ASSERT_TRUE(fromFile->textureRegion());
  EXPECT_EQ(fromFile->textureRegion()->size, (Size{8, 8}));
  EXPECT_FLOAT_EQ(fromFile->duration(), 0.1f);

  const auto parsed = readPlist("fx/burst.plist");
  ASSERT_TRUE(parsed);
  // A parsed map does not know where it came from, so the folder for its texture is passed in.
  auto fromMap = ParticleSystem::create(*parsed, "fx");
  ASSERT_TRUE(fromMap);
  EXPECT_TRUE(fromMap->textureRegion());
  // This has to stand before the next creation, whose texture cannot be found.
  EXPECT_TRUE(missingAssets().empty());

  auto noTexture = ParticleSystem::create(*parsed);  // "dot.png" is not at the package root
  // A texture that is not found does not stop the creation; the system runs but draws nothing.
  ASSERT_TRUE(noTexture);
  EXPECT_FALSE(noTexture->textureRegion());
  scene().addChild(std::move(noTexture));
  steps(2);
  EXPECT_EQ(drawnQuads(), 0u);
}

TEST_F(ParticleSystemTest, BrokenOrMissingFilesGiveNull) {
  // The first text breaks off after a key, while the second is well formed but has no
  // maxParticles.
  writeFile("fx/cut.plist", "<plist version=\"1.0\"><dict><key>maxParticles</key>");
  writeFile("fx/sheet.plist", "<plist version=\"1.0\"><dict><key>frames</key><dict/></dict></plist>");
  for (const char* file : {"fx/none.plist", "fx/cut.plist", "fx/sheet.plist"}) {
    EXPECT_FALSE(ParticleSystem::create(file)) << file;
    EXPECT_TRUE(logged(file)) << file;
  }
  // A config built in code meets the same demand as a file: no particles, no system.
  ParticleConfig empty;
  empty.maxParticles = 0;
  EXPECT_FALSE(ParticleSystem::create(empty));
}

}  // namespace
}  // namespace engine::test
