// The view's camera is the game's main camera: each snapshot gives its
// place, its rotation and its field of view, and the view eases onto them
// between snapshots (which come at most 30 times a second) so that the
// picture moves at the screen's own rate. The game's z runs the other way
// from three.js's, which mirrors its rotations too.

import * as THREE from './vendor/three/three.module.js';

// How fast the view closes on the last pose given, per second.
const CATCH_UP = 18;

export class GameCamera {
  constructor() {
    this.camera = new THREE.PerspectiveCamera(60, 1, 0.1, 2000);
    this.target = null; // { position, quaternion }
  }

  // A snapshot's camera (or null when the scene has none shown).
  show(pose) {
    if (!pose || pose.y === undefined) return;
    const [x, y, z, w] = pose.rotation;
    const position = new THREE.Vector3(pose.x, pose.y, -pose.z);
    const quaternion = new THREE.Quaternion(-x, -y, z, w);
    const first = this.target === null;
    this.target = { position, quaternion };
    if (first) this.snap();
    if (this.camera.fov !== pose.fieldOfView) {
      this.camera.fov = pose.fieldOfView;
      this.camera.updateProjectionMatrix();
    }
  }

  snap() {
    this.camera.position.copy(this.target.position);
    this.camera.quaternion.copy(this.target.quaternion);
  }

  // The screen's shape: the game's vertical field of view stays, so no
  // shape of screen stretches the picture.
  resize(width, height) {
    this.camera.aspect = width / Math.max(1, height);
    this.camera.updateProjectionMatrix();
  }

  advance(seconds) {
    if (!this.target) return;
    const k = 1 - Math.exp(-CATCH_UP * seconds);
    // A jump (a new scene, a new level) is taken at once, not flown through.
    if (this.camera.position.distanceTo(this.target.position) > 30) return this.snap();
    this.camera.position.lerp(this.target.position, k);
    this.camera.quaternion.slerp(this.target.quaternion, k);
  }

  // Where a point of the game's world is on the screen, from -1 to 1 both
  // ways (y up), and whether it is in front of the camera.
  project([x, y, z]) {
    const p = new THREE.Vector3(x, y, -z);
    const inFront = p.clone().applyMatrix4(this.camera.matrixWorldInverse).z < 0;
    p.project(this.camera);
    return { x: p.x, y: p.y, inFront };
  }
}
