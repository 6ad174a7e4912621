// The player's view: the 3D scene, its HUD and the touch controls on it,
// kept in step with the stream and with each frame drawn.

import { PlayerHud } from './player_hud.js';
import { View3D } from './scene3d.js';
import { TouchInput } from './touch_input.js';

export class GameView {
  constructor(canvas, hudRoot, { input, press, swipe }) {
    this.scene = new View3D(canvas);
    this.hud = new PlayerHud(hudRoot, { input, press });
    this.touch = new TouchInput(canvas, this.hud.knob, { input, swipe });
    this.scene.onFrame = () => this.hud.point(this.scene.gameCamera);
  }

  show(state) {
    this.scene.testers = state.inspect;
    this.scene.show(state);
    this.hud.show(state);
  }

  pause() {
    this.scene.stop();
  }
}
